# Test helpers: one GoogleTest executable per library target, registered with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# vesk_add_test(NAME <exe> SOURCES <files...> LIBS <targets...>)
function(vesk_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vesk_test_support GTest::gtest GTest::gtest_main)
    # Each ";" is escaped for the three list expansions it passes before it reaches the test properties.
    set(test_env "VESK_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "VESK_BINARY_DIR=${CMAKE_BINARY_DIR}" "QT_QPA_PLATFORM=offscreen"
        "ASAN_OPTIONS=detect_leaks=1")
    string(REPLACE ";" "\\\\\\\\\\\\\\\\;" test_env "${test_env}")
    gtest_discover_tests(${T_NAME}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${test_env}")
endfunction()
