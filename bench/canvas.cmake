# Benchmarks of src/canvas.
zuviver_bench(grid_bench SOURCES GridBench.cpp QtBenchMain.cpp LIBS zuviver_canvas)
zuviver_bench(drawing_bench SOURCES DrawingBench.cpp QtBenchMain.cpp LIBS zuviver_canvas)
zuviver_bench(selection_bench SOURCES SelectionBench.cpp QtBenchMain.cpp LIBS zuviver_canvas)
zuviver_bench(undo_bench SOURCES UndoBench.cpp QtBenchMain.cpp LIBS zuviver_canvas)
zuviver_bench(zoom_bench SOURCES ZoomBench.cpp QtBenchMain.cpp LIBS zuviver_canvas)
zuviver_bench(group_selection_bench SOURCES GroupSelectionBench.cpp QtBenchMain.cpp LIBS zuviver_canvas)
