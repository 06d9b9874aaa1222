ky_fuzzer(region ${CMAKE_CURRENT_LIST_DIR}/FuzzRegion.cpp ky_shaped)
