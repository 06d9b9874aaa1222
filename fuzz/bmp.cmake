ky_fuzzer(bmp ${CMAKE_CURRENT_LIST_DIR}/FuzzBmp.cpp ky_gdi)
