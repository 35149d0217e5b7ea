<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr_FR">
<context>
    <name>CategoryDetailView</name>
    <message numerus="yes">
        <source>%n apps</source>
        <translation>
            <numerusform>%n app</numerusform>
            <numerusform>%n apps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n vidéos</source>
        <translation>
            <numerusform>%n vidéo</numerusform>
            <numerusform>%n vidéos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CategoryTile</name>
    <message numerus="yes">
        <source>%n vidéos</source>
        <translation>
            <numerusform>%n vidéo</numerusform>
            <numerusform>%n vidéos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n apps</source>
        <translation>
            <numerusform>%n app</numerusform>
            <numerusform>%n apps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CollectionChip</name>
    <message numerus="yes">
        <source>%1, %n apps</source>
        <translation>
            <numerusform>%1, %n app</numerusform>
            <numerusform>%1, %n apps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LaunchBadge</name>
    <message numerus="yes">
        <source>Ouverte %n fois depuis OlvaneApps</source>
        <translation>
            <numerusform>Ouverte %n fois depuis OlvaneApps</numerusform>
            <numerusform>Ouverte %n fois depuis OlvaneApps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FeaturedAppCard</name>
    <message numerus="yes">
        <source>%1, ouverte %n fois</source>
        <translation>
            <numerusform>%1, ouverte %n fois</numerusform>
            <numerusform>%1, ouverte %n fois</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SidebarView</name>
    <message numerus="yes">
        <source>%1, %n apps</source>
        <translation>
            <numerusform>%1, %n app</numerusform>
            <numerusform>%1, %n apps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SmartCollectionDetailView</name>
    <message numerus="yes">
        <source>%n applications</source>
        <translation>
            <numerusform>%n application</numerusform>
            <numerusform>%n applications</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebSection</name>
    <message numerus="yes">
        <source>%n applications</source>
        <translation>
            <numerusform>%n application</numerusform>
            <numerusform>%n applications</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Voir les %n autres…</source>
        <translation>
            <numerusform>Voir les %n autres…</numerusform>
            <numerusform>Voir les %n autres…</numerusform>
        </translation>
    </message>
</context>
</TS>
