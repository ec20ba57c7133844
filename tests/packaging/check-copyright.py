"""Reads a Debian copyright file as the machine-readable format defines it, strictly, and
checks which stanza and licence each kind of file of the program falls under.

Usage: check-copyright.py COPYRIGHT CONTACT SOURCE_URL    Exit status 0 passed, 1 failed.
"""
import sys

from debian import copyright as dep5

path, contact, source_url = sys.argv[1:]
failures = []
with open(path, encoding="utf-8") as f:
    try:
        parsed = dep5.Copyright(f, strict=True)
    except (dep5.Error, ValueError) as e:
        sys.exit(f"FAIL (licence): {path} is not a machine-readable copyright file: {e}")

header = parsed.header
if header.upstream_name != "Almanor":
    failures.append(f"Upstream-Name is {header.upstream_name!r}")
if list(header.upstream_contact or []) != [contact]:
    failures.append(f"Upstream-Contact is {header.upstream_contact!r}, not {contact!r}")
if header.source != source_url:
    failures.append(f"Source is {header.source!r}, not {source_url!r}")

# A file of each kind, the licence its stanza gives it and a name its copyright must hold.
cases = [
    ("main.cpp", "GPL-2+", "The Almanor Project"),
    ("platform/model/VgaFrame.cpp", "GPL-2+", "The Almanor Project"),
    ("platform/model/Font8x16.cpp", "GPL-2+", "Paul Hardy"),
    ("maps/CA.PCX", "public-domain and ISC", "Michael Bostock"),
    ("maps/WY.PCX", "public-domain and ISC", "United States Government"),
]
for file, licence, holder in cases:
    stanza = parsed.find_files_paragraph(file)
    if stanza is None:
        failures.append(f"no stanza covers {file}")
        continue
    if stanza.license.synopsis != licence:
        failures.append(f"{file} is under {stanza.license.synopsis!r}, not {licence!r}")
    if holder not in stanza.copyright:
        failures.append(f"the copyright of {file} does not name {holder}: {stanza.copyright!r}")

# Every licence named is written out once, in a paragraph of its own.
texts = {p.license.synopsis: p.license.text for p in parsed.all_license_paragraphs()}
named = {"GPL-2+", "public-domain", "ISC"}
for name in sorted(named):
    if not texts.get(name, "").strip():
        failures.append(f"no License paragraph gives the text of {name}")
for name, phrase in [("GPL-2+", "/usr/share/common-licenses/GPL-2"), ("GPL-2+", "any later"),
                     ("ISC", "Permission to use, copy, modify, and/or distribute"),
                     ("public-domain", "17 U.S.C. 105")]:
    if phrase not in " ".join(texts.get(name, "").split()):
        failures.append(f"the text of {name} lacks {phrase!r}")
for stanza in parsed.all_files_paragraphs():
    if stanza.license.text:
        failures.append(f"the stanza of {stanza.files} writes its licence out instead of naming it")

for failure in failures:
    print(f"FAIL (licence): {failure}", file=sys.stderr)
sys.exit(1 if failures else 0)
