ky_fuzzer(composition ${CMAKE_CURRENT_LIST_DIR}/FuzzComposition.cpp
          ky_content ky_puzzle ky_skins ky_gdi ky_rtl)
# The drawing code of `kytool render`, compiled in as kytool compiles it.
target_sources(fuzz_composition PRIVATE ${PROJECT_SOURCE_DIR}/tools/PuzzleRender.cpp)
