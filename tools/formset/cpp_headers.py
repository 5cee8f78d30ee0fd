"""Writes what the form set's driver is compiled with: its ids, and its packages and defaults as arrays."""

import textwrap

from .model import Route

_NAMESPACE = "board::form_set"


def _header(source, includes, lines):
    head = [f"// Generated from {source}.", "#pragma once", ""]
    head += [f'#include "{name}"' for name in includes]
    return "\n".join([*head, "", f"namespace {_NAMESPACE} {{", "", *lines, "", f"}}  // namespace {_NAMESPACE}", ""])


def _guid(guid):
    return f'"{str(guid).upper()}"_guid'


def _array(name, data):
    numbers = textwrap.fill(",".join(f" {byte}" for byte in data), 120)
    return f"alignas(8) inline constexpr UINT8 {name}[] = {{\n{numbers}}};"


def id_header(source, form_set, string_ids):
    lines = [f"inline constexpr EFI_GUID kGuid = {_guid(form_set.guid)};"]
    groups = {
        "": string_ids,
        "FORM_": {name: form.id for name, form in form_set.forms.items()},
        "QUESTION_": {name: number for name, number in form_set.question_ids.items() if name.isupper()},
    }
    for prefix, ids in groups.items():
        lines += ["", *(f"inline constexpr UINT16 {prefix}{name} = {number};" for name, number in ids.items())]
    return _header(source, ["platform/uefi/types.h"], lines)


def data_header(source, form_set, package_list, default_store):
    lines = [_array("kPackageList", package_list), _array("kStandardDefaults", default_store)]
    stores = []
    for variable in form_set.variables:
        if variable.created_by_board:
            lines.append(_array(f"kDefaults{variable.index}", variable.defaults or bytes(variable.layout.size)))
            routed = str(variable.route is Route.DRIVER).lower()
            fields = f'u"{variable.name}", {_guid(variable.guid)}, {variable.attributes}, kDefaults{variable.index}'
            stores.append(f"    {{{fields}, {routed}}},")
    lines += ["inline constexpr SETTINGS_STORE kStores[] = {", *stores, "};"]
    return _header(source, ["board/setup_forms/settings_store.h"], lines)
