# Benchmarks of src/ui: showing a dense figure on the form surface and repainting it.
zuviver_bench(element_display_bench SOURCES ElementDisplayBench.cpp QtBenchMain.cpp LIBS zuviver_canvas)
