# Test helpers: one GoogleTest executable per library target, registered with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# vesk_add_test(NAME <exe> SOURCES <files...> LIBS <targets...>)
function(vesk_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vesk_test_support GTest::gtest GTest::gtest_main)
    # The tests need no environment: they know the source and build trees (tests/support) and start the Qt
    # backend off screen themselves.
    gtest_discover_tests(${T_NAME}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60)
endfunction()
