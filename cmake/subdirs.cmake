# Adds each named folder. A named folder without a CMakeLists.txt stops the configuration: a folder is
# named in its parent's list when it is added to the tree, never before.
function(vesk_add_subdirs)
    foreach(dir IN LISTS ARGN)
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            message(FATAL_ERROR "vesk_add_subdirs: ${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
        endif()
        add_subdirectory(${dir})
    endforeach()
endfunction()
