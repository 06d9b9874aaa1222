ky_fuzzer(skin ${CMAKE_CURRENT_LIST_DIR}/FuzzSkinText.cpp ky_skins)
