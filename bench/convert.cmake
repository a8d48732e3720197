# Benchmarks of src/convert.
zuviver_bench(tex_source_bench SOURCES TexSourceBench.cpp LIBS zuviver_convert_core)
zuviver_bench(make_bench_figures SOURCES MakeBenchFigures.cpp LIBS zuviver_storage_core)
