# The uninstall target: removes the files the last whole install from this
# build tree put in place (CMake's install_manifest.txt), then the folders that
# install made, deepest first, where they are empty; then forgets that install.
#   cmake -DPLIMSETT_BINARY_DIR=BUILD -P uninstall.cmake
set(manifest "${PLIMSETT_BINARY_DIR}/install_manifest.txt")
set(folder_record "${PLIMSETT_BINARY_DIR}/install_folders.txt")
if(NOT EXISTS "${manifest}")
    message(STATUS "Nothing to uninstall: no install from ${PLIMSETT_BINARY_DIR} is recorded")
    return()
endif()

file(STRINGS "${manifest}" files)
foreach(file IN LISTS files)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
        if(EXISTS "${file}" OR IS_SYMLINK "${file}")
            message(FATAL_ERROR "Cannot remove ${file}")
        endif()
    endif()
endforeach()

if(EXISTS "${folder_record}")
    file(STRINGS "${folder_record}" folders)
    # A folder sorts after every folder that holds it: reversed, children come first.
    list(SORT folders)
    list(REVERSE folders)
    foreach(folder IN LISTS folders)
        if(IS_DIRECTORY "${folder}")
            file(GLOB left LIST_DIRECTORIES true "${folder}/*")  # hidden files match too
            if(left)
                message(STATUS "Keeping ${folder}: it holds files the install did not put there")
            else()
                message(STATUS "Removing ${folder}/")
                file(REMOVE_RECURSE "${folder}")
            endif()
        endif()
    endforeach()
endif()
file(REMOVE "${manifest}" "${folder_record}")
