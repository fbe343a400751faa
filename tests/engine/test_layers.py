"""The engine's modules import one way down: a module may use its own layer and those
below it, never one above, so a document's route reads from the entry to publishing."""

import ast
import pathlib

ENGINE = pathlib.Path(__file__).resolve().parents[2] / "python"

# Highest first. A module belongs to the first entry that names it or a package holding it.
LAYERS = (
    ("bridge", "zara_deroru.request_loop"),
    ("zara_deroru.processing", "zara_deroru.file_names"),
    ("zara_deroru.review",),
    ("zara_deroru.formats",),
    ("zara_deroru.detection",),
    ("zara_deroru.redaction",),
    ("zara_deroru.publishing",),
    ("zara_deroru.models",),
    ("zara_deroru.findings", "zara_deroru.problems", "zara_deroru.bounded_json"),
)


def layer_of(module):
    for depth, names in enumerate(LAYERS):
        if any(module == name or module.startswith(name + ".") for name in names):
            return depth
    return None


def module_name(root, path):
    parts = path.relative_to(root).with_suffix("").parts
    return ".".join(parts[:-1] if parts[-1] == "__init__" else parts)


def imported(tree):
    """Every engine module a source imports, wherever the import statement stands."""
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            yield from (alias.name for alias in node.names)
        elif isinstance(node, ast.ImportFrom) and node.module:
            yield node.module
            # "from zara_deroru import formats" imports the module formats.
            yield from (f"{node.module}.{alias.name}" for alias in node.names)


def climbs(root):
    """Each import, under root, of an engine module from a higher layer than the importer's."""
    found = set()
    for path in sorted(root.rglob("*.py")):
        own = layer_of(module_name(root, path))
        for target in imported(ast.parse(path.read_text(encoding="utf-8"))):
            depth = layer_of(target)
            if target.startswith("zara_deroru") and depth is not None and own is not None and depth < own:
                found.add(f"{module_name(root, path)} imports {target}")
    return sorted(found)


def test_every_module_has_a_layer():
    names = [module_name(ENGINE, path) for path in sorted(ENGINE.rglob("*.py"))]
    assert [name for name in names if layer_of(name) is None] == []


def test_no_module_imports_one_of_a_higher_layer():
    assert climbs(ENGINE) == []


def test_a_climb_back_up_is_named(tmp_path):
    package = tmp_path / "zara_deroru" / "detection"
    package.mkdir(parents=True)
    (package / "names.py").write_text("from zara_deroru import processing, redaction\n", encoding="utf-8")
    assert climbs(tmp_path) == ["zara_deroru.detection.names imports zara_deroru.processing"]
