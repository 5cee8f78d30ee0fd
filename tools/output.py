"""Writing generated files."""

from pathlib import Path


def write_if_changed(path: Path, content: bytes | str) -> None:
    """Leaves an unchanged file alone, so that what depends on it is not rebuilt."""
    data = content.encode() if isinstance(content, str) else content
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
