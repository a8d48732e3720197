# Benchmarks of src/canvas.
zuviver_bench(grid_bench SOURCES GridBench.cpp LIBS zuviver_canvas)
