# The asset tool for a cross build, as the imported program plimsett-assets: it
# runs on the build machine, so it is built with the build machine's compilers
# from this same source tree, in a build folder of its own (host-tools/, the
# asset tool alone), unless PLIMSETT_HOST_ASSET_TOOL names one already built (a
# native build's tools/plimsett-assets).
set(PLIMSETT_HOST_ASSET_TOOL "" CACHE FILEPATH
    "The build machine's plimsett-assets for a cross build; empty: built in host-tools/")
add_executable(plimsett-assets IMPORTED GLOBAL)
if(PLIMSETT_HOST_ASSET_TOOL)
    set_target_properties(plimsett-assets PROPERTIES IMPORTED_LOCATION ${PLIMSETT_HOST_ASSET_TOOL})
    return()
endif()

include(ExternalProject)
set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
# No toolchain file is passed on: CMake picks the build machine's compilers.
ExternalProject_Add(plimsett-host-tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_tools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPLIMSETT_TESTS=OFF -DPLIMSETT_BENCHMARKS=OFF
        -DPLIMSETT_WERROR=${PLIMSETT_WERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools} --target plimsett-assets
    BUILD_BYPRODUCTS ${host_tools}/tools/plimsett-assets
    INSTALL_COMMAND ""
    # Its sources are this tree's: asked every build, it rebuilds what changed.
    BUILD_ALWAYS ON)
set_target_properties(plimsett-assets PROPERTIES
    IMPORTED_LOCATION ${host_tools}/tools/plimsett-assets)
add_dependencies(plimsett-assets plimsett-host-tools)
