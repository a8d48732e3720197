# Benchmarks of src/convert.
