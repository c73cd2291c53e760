# Run last by every install from this build tree: writes the folders it made
# (install_begin.cmake names the record) beside CMake's own list of the files
# it installed, named the same way, so an install of one component leaves the
# record of a whole install alone.
list(JOIN plimsett_created_folders "\n" plimsett_folder_lines)
file(WRITE "${plimsett_folder_record}" "${plimsett_folder_lines}\n")
