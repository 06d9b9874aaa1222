ky_fuzzer(jpeg ${CMAKE_CURRENT_LIST_DIR}/FuzzJpeg.cpp ky_gdi)
