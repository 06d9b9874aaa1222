ky_fuzzer(solve ${CMAKE_CURRENT_LIST_DIR}/FuzzSolveInput.cpp ky_solver ky_puzzle)
# kytool's own reader of the start, compiled in as kytool compiles it.
target_sources(fuzz_solve PRIVATE ${PROJECT_SOURCE_DIR}/tools/SolverInput.cpp)
