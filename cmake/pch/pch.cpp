// translation unit that builds the shared pre-compiled header
