# Benchmarks of src/typeset.
zuviver_bench(typeset_bench SOURCES TypesetBench.cpp QtBenchMain.cpp
  LIBS zuviver_typeset_preview zuviver_ui Qt6::Test)
