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

# vesk_add_fuzz(NAME <exe> SOURCES <files...> LIBS <targets...> TEST <name> DRIVER_ARGS <args...>)
# A fuzz entry (LLVMFuzzerTestOneInput). With VESK_FUZZ it is a libFuzzer target, which tools/fuzz runs over its
# seed corpus, fuzz/corpus/<exe without _fuzz> beside its source. Without, the source's own main() drives it over
# seeds and mutations of them, and that run is the test <name>.
function(vesk_add_fuzz)
    cmake_parse_arguments(F "" "NAME;TEST" "SOURCES;LIBS;DRIVER_ARGS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    if(VESK_FUZZ)
        target_compile_definitions(${F_NAME} PRIVATE VESK_LIBFUZZER)
        target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    else()
        add_test(NAME ${F_TEST} COMMAND ${F_NAME} ${F_DRIVER_ARGS})
        # The drivers keep what the entry allocates for the whole run.
        set_tests_properties(${F_TEST} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
endfunction()
