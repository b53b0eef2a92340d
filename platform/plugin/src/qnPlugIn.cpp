// Placeholder translation unit until the library's classes land.
