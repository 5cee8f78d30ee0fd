"""The form compiler's encoding, against bytes worked out from the UEFI specification, and its error messages."""

import re

import pytest

from tools.formset.__main__ import compile_forms
from tools.formset.outline import SourceError

STRINGS = "LANGUAGE_NAME EMPTY STANDARD_DEFAULTS SET SET_HELP PAGE SPEED SPEED_HELP MODE MODE_HELP OFF ON"
HEADER = """
enum class MODE : UINT8 { Off, On };
struct SETTINGS {
  MODE Mode;  // a comment; with a semicolon
  UINT16 Speeds[2];
};
"""
PREAMBLE = """header {header}
formset SET 11111111-2222-3333-4444-555555555555
variable Store SETTINGS 11111111-2222-3333-4444-555555555555 id=0x77 access=nv,boot create
form PAGE 1
"""


@pytest.fixture
def compile_rows(tmp_path):
    def compile_rows(*rows):
        (tmp_path / "settings.h").write_text(HEADER)
        (tmp_path / "en-US.txt").write_text("".join(f'{n} STR_{s} "{s}"\n' for n, s in enumerate(STRINGS.split(), 1)))
        source = tmp_path / "set.forms"
        source.write_text(PREAMBLE.format(header=tmp_path / "settings.h") + "".join(f"    {row}\n" for row in rows))
        return compile_forms(source, tmp_path)

    return compile_rows


def array(outputs, name):
    return bytes(map(int, re.search(name + r"\[\] = \{([^}]*)\}", outputs["form_set_data.h"])[1].split(",")))


def test_a_question_under_a_condition(compile_rows):
    outputs = compile_rows(
        "checkbox MODE Store.Mode",
        "gray_out_if Store.Mode != MODE.On",
        "    numeric SPEED Store.Speeds[1] min=1 max=0x300 step=2 display=hex default=5 reset",
    )
    ids = {name: int(n).to_bytes(2, "little").hex() for name, n in re.findall(r"QUESTION_(\w+) = (\d+)", outputs["form_set_ids.h"])}
    expected = f"""1982 1286 {ids["MODE"]} 0100 1702 2902
                   0794 0700 0800 {ids["SPEED"]} 7700 0300 10 21 0100 0003 0200 5b07 0000 01 0500 2902 2902"""
    assert bytes.fromhex(expected) in array(outputs, "kPackageList")
    assert array(outputs, "kDefaults55") == bytes([0, 0, 0, 5, 0])


@pytest.mark.parametrize(
    "row, message",
    [
        ("slider SPEED", "'slider' cannot stand here"),
        ("numeric FAN Store.Mode", "there is no string STR_FAN"),
        ("numeric SPEED Store.Speeds[2]", "has no part '2'"),
        ("numeric SPEED Store.Speeds", "has the wrong type"),
        ("numeric SPEED Store.Mode max=256", "256 does not fit in 1 byte"),
        ("numeric SPEED Store.Mode max=9 default=10", "the default 10 is not one of"),
        ("numeric SPEED Store.Mode colour=red", "does not take 'colour=red'"),
        ("oneof MODE Store.Mode", "needs an option"),
        ("goto SPEED", "there is no form SPEED"),
        ("suppress_if Store.Mode == 1", "no question or operand stores into Store.Mode"),
        ("suppress_if Store.Mode =", "is not an expression"),
        ("repeat Store.Mode", "no 'special' statement covers"),
    ],
)
def test_a_mistake_is_reported_with_its_line(compile_rows, row, message):
    with pytest.raises(SourceError, match=r"set\.forms:5: .*" + re.escape(message)):
        compile_rows(row)
