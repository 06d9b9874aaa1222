ky_fuzzer(solve ${CMAKE_CURRENT_LIST_DIR}/FuzzSolveInput.cpp ${PROJECT_SOURCE_DIR}/tools/SolverInput.cpp ky_solver ky_puzzle)
