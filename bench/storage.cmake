# Benchmarks of src/storage.
