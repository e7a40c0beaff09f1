"""Finding the modules of a folder, so adding one edits no list."""
import importlib
import pkgutil


def modules(package):
    """The modules in `package`'s folder (a package or its dotted name; not those named
    _*), sorted by name so every machine runs them in the same order."""
    if isinstance(package, str):
        package = importlib.import_module(package)
    names = sorted(m.name for m in pkgutil.iter_modules(package.__path__) if not m.name.startswith("_"))
    return [importlib.import_module(package.__name__ + "." + n) for n in names]
