# dungeon.exe: a windowed program (no console window opens for players) carrying its icon, its
# version and a manifest that declares per-monitor DPI awareness.
set(GV_WINDOWS_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/game/windows)
configure_file(${GV_WINDOWS_RESOURCE_DIR}/dungeon.manifest ${PROJECT_BINARY_DIR}/dungeon.manifest @ONLY)
configure_file(${GV_WINDOWS_RESOURCE_DIR}/dungeon.rc.in ${PROJECT_BINARY_DIR}/dungeon.rc @ONLY)
target_sources(dungeon PRIVATE ${PROJECT_BINARY_DIR}/dungeon.rc)
set_target_properties(dungeon PROPERTIES WIN32_EXECUTABLE ON)
# OpenAL Soft is the one DLL the programs load: beside them in the build, so that they run from it.
file(COPY ${GV_WINDOWS_DEPS}/bin/OpenAL32.dll DESTINATION ${PROJECT_BINARY_DIR})
