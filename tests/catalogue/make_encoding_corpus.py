#!/usr/bin/env python3
"""Writes the corpus of files for the encoding detection: sentences of our own in Czech, Slovak,
Polish and Hungarian, as one subtitle line, a few CSV rows, a subtitle file or a few kilobytes of
plain text, in each encoding the languages are written in, and misread once or twice and saved
again as UTF-8. Kamenický comes from cstocs, everything else from Python's codecs, so neither is the
program's own table. Writes FOLDER/files/* and FOLDER/expected.tsv: file, expected answer, file of
the original text in UTF-8.

Usage: make_encoding_corpus.py FOLDER
"""
import os
import random
import subprocess
import sys

SENTENCES = {
    "cs": [
        "Příliš žluťoučký kůň úpěl ďábelské ódy.",
        "Zítra ráno pojedeme vlakem do Brna a večer se vrátíme.",
        "Na zahradě kvetou třešně, meruňky a švestky.",
        "Kde jsi byl včera večer? Čekali jsme na tebe až do desíti.",
        "Ředitel školy podepsal smlouvu s novým dodavatelem obědů.",
        "Děti si hrály na písku u řeky, dokud nezačalo pršet.",
        "V pondělí bude na horách sněžit a teploty klesnou pod nulu.",
        "Účetní poslala faktury za září a říjen až dnes odpoledne.",
        "Nevím, jestli to stihnu, ale určitě se ozvu.",
        "Tohle je náš nejlepší čaj, ochutnejte ho s medem.",
        "Šťastnou cestu a dejte vědět, až dorazíte do Ostravy.",
        "Muž v černém kabátě stál na nádraží a díval se na hodinky.",
        "Cena obsahuje daň z přidané hodnoty i poštovné.",
        "Proč mi nikdo neřekl, že se schůzka ruší?",
        "Pes štěkal celou noc, takže jsme se vůbec nevyspali.",
        "Babička upekla koláče s tvarohem a povidly.",
    ],
    "sk": [
        "Dnes večer pôjdeme do kina na nový slovenský film.",
        "Ďakujem vám za pomoc, bez vás by som to nezvládol.",
        "Ľudia čakali na autobus pred starou poštou.",
        "V lete sme boli v Tatrách a videli sme kamzíky.",
        "Môžete mi povedať, kde je najbližšia lekáreň?",
        "Mäso treba dusiť aspoň dve hodiny na miernom ohni.",
        "Košice sú druhé najväčšie mesto na Slovensku.",
        "Dievča si obliekla červené šaty a išla tancovať.",
        "Ráno bola hmla, ale popoludní sa vyjasnilo.",
        "Tento týždeň musím dokončiť správu pre riaditeľa.",
        "Kôň sa pásol na lúke pri potoku.",
        "Prečo si mi nezavolal, keď si prišiel domov?",
    ],
    "pl": [
        "Zażółć gęślą jaźń, bo jutro przyjdą goście.",
        "W sobotę pojedziemy nad morze, jeśli będzie ładna pogoda.",
        "Łódź jest trzecim co do wielkości miastem w Polsce.",
        "Proszę zamknąć drzwi, bo robi się zimno.",
        "Dziękuję za list, odpiszę ci jeszcze w tym tygodniu.",
        "Kot śpi na parapecie i nie chce zejść na podłogę.",
        "Ile kosztuje bilet do Gdańska w obie strony?",
        "Wczoraj wieczorem oglądaliśmy film o starożytnym Rzymie.",
        "Źródło tej rzeki leży wysoko w górach.",
        "Mój brat pracuje w szpitalu jako pielęgniarz.",
        "Śniadanie podajemy od siódmej do dziesiątej.",
        "Nie wiem, czy zdążę przed świętami.",
    ],
    "hu": [
        "Árvíztűrő tükörfúrógép, mondta a tanár mosolyogva.",
        "Holnap reggel vonattal megyünk Debrecenbe.",
        "A kertben virágzik az öreg körtefa.",
        "Köszönöm szépen a segítséget, nagyon kedves volt.",
        "Hol van a legközelebbi gyógyszertár?",
        "Ősszel a falevelek sárgák és pirosak lesznek.",
        "A gyerekek a folyóparton játszottak egész délután.",
        "Szeretnék egy csésze teát citrommal.",
        "Az értekezlet csütörtökön tíz órakor kezdődik.",
        "Ez a könyv a magyar történelemről szól.",
        "Útközben megálltunk egy kis étteremben ebédelni.",
        "Nem tudom, hogy időben odaérek-e.",
    ],
}

CITIES = {
    "cs": ["Praha", "Brno", "Ostrava", "Plzeň", "České Budějovice", "Ústí nad Labem", "Hradec Králové"],
    "sk": ["Bratislava", "Košice", "Prešov", "Žilina", "Banská Bystrica", "Nitra", "Trenčín"],
    "pl": ["Warszawa", "Kraków", "Łódź", "Wrocław", "Poznań", "Gdańsk", "Białystok"],
    "hu": ["Budapest", "Debrecen", "Szeged", "Pécs", "Győr", "Nyíregyháza", "Kecskemét"],
}
NAMES = {
    "cs": ["Jiří Novák", "Petra Dvořáková", "Tomáš Černý", "Šárka Křížová", "Lukáš Růžička"],
    "sk": ["Ľubomír Kováč", "Mária Horváthová", "Ján Štefánik", "Zuzana Ďurišová", "Peter Mäsiar"],
    "pl": ["Łukasz Wójcik", "Agnieszka Kamińska", "Paweł Zieliński", "Małgorzata Dąbrowska", "Michał Woźniak"],
    "hu": ["Kovács Péter", "Szabó Éva", "Tóth Gergő", "Nagy Zsófia", "Horváth Bálint"],
}
CSV_HEADER = {
    "cs": "číslo;jméno;město;částka",
    "sk": "číslo;meno;mesto;suma",
    "pl": "numer;imię i nazwisko;miasto;kwota",
    "hu": "szám;név;város;összeg",
}


def subtitle_line(rng, language):
    return rng.choice(SENTENCES[language]) + "\n"


def csv_rows(rng, language, rows):
    lines = [CSV_HEADER[language]]
    for number in range(1, rows + 1):
        amount = f"{rng.randint(100, 99999)},{rng.randint(0, 99):02d}"
        lines.append(f"{number};{rng.choice(NAMES[language])};{rng.choice(CITIES[language])};{amount}")
    return "\n".join(lines) + "\n"


def subtitles(rng, language, entries, newline):
    blocks = []
    start = 1.0
    for number in range(1, entries + 1):
        end = start + rng.uniform(1.5, 4.0)
        stamp = lambda t: f"{int(t // 3600):02d}:{int(t % 3600 // 60):02d}:{int(t % 60):02d},{int(t * 1000 % 1000):03d}"
        text = rng.choice(SENTENCES[language])
        if rng.random() < 0.4:
            text = "- " + text + "\n- " + rng.choice(SENTENCES[language])
        blocks.append(f"{number}\n{stamp(start)} --> {stamp(end)}\n{text}\n")
        start = end + rng.uniform(0.5, 3.0)
    return newline.join("\n".join(blocks).split("\n"))


def plain_text(rng, language, size):
    paragraphs = []
    length = 0
    while length < size:
        paragraph = " ".join(rng.choice(SENTENCES[language]) for _ in range(rng.randint(3, 7)))
        paragraphs.append(paragraph)
        length += len(paragraph) + 2
    return "\n\n".join(paragraphs) + "\n"


def read_leniently(data, codec):
    """Bytes read in a Windows page, the bytes it leaves undefined as the C1 controls of their
    numbers, as Windows itself and Latin-1's rules read them."""
    result = []
    for byte in data:
        try:
            result.append(bytes([byte]).decode(codec))
        except UnicodeDecodeError:
            result.append(chr(byte))
    return "".join(result)


def kamenicky(text):
    result = subprocess.run(["cstocs", "--nochange", "utf8", "kam"], input=text.encode("utf-8"),
                            capture_output=True, check=True).stdout
    back = subprocess.run(["cstocs", "--nochange", "kam", "utf8"], input=result, capture_output=True,
                          check=True).stdout
    if back.decode("utf-8") != text:
        raise UnicodeError("not in Kamenický")
    return result


def encoded(text, encoding):
    if encoding == "KEYBCS2":
        return kamenicky(text)
    codec = {"UTF-8": "utf-8", "windows-1250": "cp1250", "ISO-8859-2": "iso8859_2", "IBM852": "cp852",
             "x-mac-ce": "mac_latin2", "UTF-16LE": "utf-16-le", "UTF-16BE": "utf-16-be"}[encoding]
    data = text.encode(codec)
    if encoding == "UTF-16LE":
        data = b"\xff\xfe" + data
    if encoding == "UTF-16BE":
        data = b"\xfe\xff" + data
    return data


def read_as(data, encoding):
    if encoding in ("windows-1250", "windows-1252"):
        return read_leniently(data, encoding.replace("windows-", "cp"))
    return data.decode({"ISO-8859-2": "iso8859_2", "IBM852": "cp852"}[encoding])


# What the file is, as the detector names it: the encoding, or (original, read as ...) saved as UTF-8.
FORMS = [
    ("UTF-8", None), ("UTF-8 with BOM", None), ("UTF-16LE", None), ("UTF-16BE", None),
    ("windows-1250", None), ("ISO-8859-2", None), ("IBM852", None), ("KEYBCS2", None), ("x-mac-ce", None),
    ("UTF-8", ["windows-1250"]), ("UTF-8", ["windows-1250", "windows-1250"]), ("UTF-8", ["windows-1252"]),
    ("UTF-8", ["IBM852"]), ("windows-1250", ["windows-1252"]), ("ISO-8859-2", ["windows-1250"]),
    ("windows-1250", ["IBM852"]), ("IBM852", ["windows-1250"]),
]


def answer(original, steps):
    if not steps:
        return original.replace(" with BOM", "")
    name = f"{original} read as {steps[0]}"
    if len(steps) == 2:
        name += " twice" if steps[1] == steps[0] else f", then as {steps[1]}"
    return name


def file_bytes(text, original, steps):
    if not steps:
        if original == "UTF-8 with BOM":
            return b"\xef\xbb\xbf" + text.encode("utf-8")
        return encoded(text, original)
    data = encoded(text, original)
    for step in steps:
        data = read_as(data, step).encode("utf-8")
    return data


def main():
    folder = sys.argv[1]
    os.makedirs(os.path.join(folder, "files"), exist_ok=True)
    os.makedirs(os.path.join(folder, "originals"), exist_ok=True)
    rng = random.Random(1250)
    rows = []
    for language in SENTENCES:
        for kind in ["line", "line2", "csv", "srt", "srtcrlf", "text"]:
            for form_index, (original, steps) in enumerate(FORMS):
                if kind in ("line", "line2"):
                    text = subtitle_line(rng, language)
                elif kind == "csv":
                    text = csv_rows(rng, language, rng.randint(2, 6))
                elif kind.startswith("srt"):
                    text = subtitles(rng, language, rng.randint(5, 30), "\r\n" if kind == "srtcrlf" else "\n")
                else:
                    text = plain_text(rng, language, rng.randint(1500, 5000))
                try:
                    data = file_bytes(text, original, steps)
                except (UnicodeError, subprocess.CalledProcessError):
                    continue  # the language has letters the encoding lacks
                expected = answer(original, steps)
                if steps and data == text.encode("utf-8"):
                    expected = "UTF-8"  # a misreading that changed nothing leaves a plain UTF-8 file
                name = f"{language}-{kind}-{form_index:02d}"
                with open(os.path.join(folder, "files", name), "wb") as out:
                    out.write(data)
                with open(os.path.join(folder, "originals", name), "wb") as out:
                    out.write(text.encode("utf-8"))
                rows.append(f"{name}\t{expected}\t{name}\n")
    with open(os.path.join(folder, "expected.tsv"), "w", encoding="utf-8") as out:
        out.writelines(rows)


if __name__ == "__main__":
    main()
