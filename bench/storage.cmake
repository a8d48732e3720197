# Benchmarks of src/storage.
zuviver_bench(figure_file_bench SOURCES FigureFileBench.cpp LIBS zuviver_storage_core)
