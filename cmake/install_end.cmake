# Run last by every install from this build tree: writes the folders it made
# beside CMake's own list of the files it installed, named the same way, so an
# install of one component leaves the record of a whole install alone.
if(CMAKE_INSTALL_COMPONENT)
    set(plimsett_folder_record "install_folders_${CMAKE_INSTALL_COMPONENT}.txt")
else()
    set(plimsett_folder_record "install_folders.txt")
endif()
list(JOIN plimsett_created_folders "\n" plimsett_folder_lines)
file(WRITE "${PLIMSETT_BINARY_DIR}/${plimsett_folder_record}" "${plimsett_folder_lines}\n")
