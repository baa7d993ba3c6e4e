# The Windows executable, its Win32 platform layer and the tests that need real Windows.
set(WIN32_LIBRARIES ws2_32 gdiplus ole32 oleaut32 uuid shell32 psapi advapi32
    comctl32 user32 gdi32 kernel32)
set(STATIC_RUNTIME -static -static-libgcc -static-libstdc++)

file(GLOB_RECURSE WIN32_SOURCES CONFIGURE_DEPENDS platform/win32/*.cpp)
list(FILTER WIN32_SOURCES EXCLUDE REGEX "/(win_main|tick_count64)\\.cpp$")
add_library(orvendal_win32 STATIC ${WIN32_SOURCES})
target_link_libraries(orvendal_win32 PUBLIC orvendal_core ${WIN32_LIBRARIES})
target_compile_definitions(orvendal_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           _WIN32_WINNT=0x0601)

# tick_count64.cpp replaces an import that the thread library would otherwise add, so it is
# linked into each exe itself rather than taken from a library when something asks for it.
add_executable(Orvendal WIN32 platform/win32/win_main.cpp platform/win32/tick_count64.cpp
               resources/orvendal.rc)
target_link_libraries(Orvendal orvendal_win32 ${STATIC_RUNTIME})
set_target_properties(Orvendal PROPERTIES OUTPUT_NAME Orvendal)
# No build time in the PE header (and so no checksum that follows it): two builds of the same
# sources are the same bytes, which lets anyone check a download against their own build.
target_link_options(Orvendal PRIVATE -s -Wl,--no-insert-timestamp)
# windres reads the resource script as UTF-8 and finds the images beside it; a changed image,
# manifest or version number rebuilds the resources.
file(GLOB RESOURCE_INPUTS CONFIGURE_DEPENDS resources/images/* resources/orvendal.manifest
     resources/version.h)
set_source_files_properties(resources/orvendal.rc PROPERTIES
  COMPILE_FLAGS "-c 65001 -I${CMAKE_SOURCE_DIR}/resources"
  OBJECT_DEPENDS "${RESOURCE_INPUTS}")

file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS tests/win/*.cpp)
if(WIN_TEST_SOURCES)
  # The tests draw with the images the exe carries.
  add_executable(orvendal_win_tests ${WIN_TEST_SOURCES} platform/win32/tick_count64.cpp
                 resources/orvendal.rc)
  target_link_libraries(orvendal_win_tests orvendal_win32 GTest::gtest_main ${STATIC_RUNTIME})
endif()
add_subdirectory(bench)
add_subdirectory(tests/e2e/probe)
add_subdirectory(tests/e2e/xp_psapi)
