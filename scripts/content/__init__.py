"""The game's generated content, as a package (see README.md next to this file)."""
