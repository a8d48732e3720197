# Benchmarks of src/canvas.
zuviver_bench(grid_bench SOURCES GridBench.cpp QtBenchMain.cpp LIBS zuviver_canvas)
