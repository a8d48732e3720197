# Benchmarks of src/canvas.
