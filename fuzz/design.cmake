ky_fuzzer(design ${CMAKE_CURRENT_LIST_DIR}/FuzzDesign.cpp ky_content)
