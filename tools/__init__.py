"""Build-time generators. Each runs from the repository's root as `python3 -m tools.<name>`."""
