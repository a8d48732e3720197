# Benchmarks of src/convert.
zuviver_bench(tex_source_bench SOURCES TexSourceBench.cpp LIBS zuviver_convert_core)
zuviver_bench(tex_read_bench SOURCES TexReadBench.cpp LIBS zuviver_convert_source)
zuviver_bench(make_bench_figures SOURCES MakeBenchFigures.cpp LIBS zuviver_storage_core)
# Median wall and CPU time of a command, for compare-fig2dev.sh.
add_executable(run_timed RunTimed.cpp)
zuviver_strict(run_timed)
