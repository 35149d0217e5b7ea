<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="fr_FR">
<context>
    <name>NetworkError</name>
    <message>
        <source>URL invalide</source>
        <translation>Ungültige URL</translation>
    </message>
</context>
</TS>
