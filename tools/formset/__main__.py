"""Compiles a form source and its strings into setup_data.bin, form_set_ids.h and form_set_data.h."""

import argparse
import sys
from pathlib import Path

from tools import hii_strings
from tools.output import write_if_changed

from . import cpp_headers
from .default_store import build_default_store
from .ifr import PackageWriter
from .outline import SourceError, read_outline
from .parser import Parser
from .setup_data import build_setup_data
from .symbols import Symbols


def compile_forms(source, strings_folder):
    """Returns the output files' contents by name."""
    strings = hii_strings.read_folder(strings_folder)
    symbols = Symbols(strings.ids, strings.texts[hii_strings.ENGLISH])
    form_set = Parser(symbols).parse(read_outline(source))
    if not form_set.guid or not form_set.forms:
        raise SourceError(f"{source}: a 'formset' and at least one 'form' are needed")
    writer = PackageWriter(symbols, form_set)
    package = writer.write()
    package_list = hii_strings.package_list(form_set.guid, [package, *hii_strings.string_packages(strings)])
    default_store = build_default_store(form_set.variables)
    return {
        "setup_data.bin": build_setup_data(form_set, package, writer.placements),
        "form_set_ids.h": cpp_headers.id_header(source, form_set, strings.ids),
        "form_set_data.h": cpp_headers.data_header(source, form_set, package_list, default_store),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument("--strings", type=Path, required=True, help="a folder with one file for each language")
    parser.add_argument("--output", type=Path, required=True, help="the folder to write to")
    arguments = parser.parse_args()
    try:
        outputs = compile_forms(arguments.source, arguments.strings)
    except (SourceError, hii_strings.StringError) as error:
        sys.exit(f"error: {error}")
    for name, content in outputs.items():
        write_if_changed(arguments.output / name, content)


if __name__ == "__main__":
    main()
