# vesk_add_subdirs(<folder>... [ELSEWHERE <folder>...])
# Adds each named folder of the current one, in the order given. The list is the folder's whole list: a named
# folder without a CMakeLists.txt stops the configuration, and so does a folder with one that no list names
# (ELSEWHERE names those the caller adds itself), so no folder is built before it exists or left out after.
function(vesk_add_subdirs)
    cmake_parse_arguments(S "" "" "ELSEWHERE" ${ARGN})
    foreach(dir IN LISTS S_UNPARSED_ARGUMENTS)
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            message(FATAL_ERROR "vesk_add_subdirs: ${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
        endif()
        add_subdirectory(${dir})
    endforeach()
    file(GLOB present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(file IN LISTS present)
        get_filename_component(dir ${file} DIRECTORY)
        if(NOT dir IN_LIST S_UNPARSED_ARGUMENTS AND NOT dir IN_LIST S_ELSEWHERE)
            message(FATAL_ERROR "vesk_add_subdirs: ${CMAKE_CURRENT_SOURCE_DIR}/${dir} has a CMakeLists.txt but is "
                                "named in no list of ${CMAKE_CURRENT_LIST_FILE}")
        endif()
    endforeach()
endfunction()
