"""The fonts that the build cuts out."""

import io
from pathlib import Path

import pytest
from fontTools.ttLib import TTFont

from tools.fonts import subset_font
from tools.hii_strings import StringError

SOURCE = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")


def test_a_subset_has_just_its_characters_in_the_one_map_format_that_the_driver_reads():
    font = TTFont(io.BytesIO(subset_font(SOURCE, set("A设設せ설"))))
    assert set(map(chr, font.getBestCmap())) == set("A设設せ설")
    assert {table.format for table in font["cmap"].tables} == {4}


def test_a_character_that_the_source_lacks_stops_the_build():
    with pytest.raises(StringError, match=r"U\+0E01"):
        subset_font(SOURCE, {"A", "\u0e01"})
