ky_fuzzer(puzzle ${CMAKE_CURRENT_LIST_DIR}/FuzzPuzzle.cpp ky_puzzle)
