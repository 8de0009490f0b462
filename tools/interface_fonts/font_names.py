"""Names a cut face as a family of its own, so that a font lookup can never mistake the
system's full face of the same name for it, or it for the system's."""


def rename(font, family, style):
    postscript = family.replace(" ", "") + "-" + style
    names = {1: family, 3: postscript, 4: f"{family} {style}", 6: postscript, 16: family}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID,
                          record.platEncID, record.langID)
    if "CFF " in font:
        font["CFF "].cff.fontNames = [postscript]
