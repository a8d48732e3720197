# Benchmarks of src/ui.
