<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="fr_FR">
<context>
    <name>AboutWindow</name>
    <message>
        <location filename="../src/ui/windows/AboutWindow.qml" line="+15"/>
        <source>À propos de OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Portfolio %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppCardContextMenu</name>
    <message>
        <location filename="../src/ui/cards/AppCardContextMenu.qml" line="+60"/>
        <source>Ouvrir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Copier l&apos;URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Voir sur GitHub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Aperçu rapide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Espace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Détails</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppCardView</name>
    <message>
        <location filename="../src/ui/cards/AppCardView.qml" line="+75"/>
        <source>Ouvrir %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppCategory</name>
    <message>
        <location filename="../src/model/appcategory.cpp" line="+17"/>
        <source>Apps Web</source>
        <extracomment>Category name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Applications web accessibles depuis n&apos;importe où</source>
        <extracomment>Category subtitle</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apps macOS</source>
        <extracomment>Category name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Applications natives pour macOS</source>
        <extracomment>Category subtitle</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apps iOS</source>
        <extracomment>Category name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Applications pour iPhone et iPad</source>
        <extracomment>Category subtitle</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jeux Vidéo</source>
        <extracomment>Category name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jeux vidéo créés par Olvané</source>
        <extracomment>Category subtitle</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Vidéos</source>
        <extracomment>Category name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Vidéos recommandées par Olvané</source>
        <extracomment>Category subtitle</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppDetailContent</name>
    <message>
        <location filename="../src/ui/pages/AppDetailContent.qml" line="+50"/>
        <source>Slogans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Points forts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Pourquoi ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <location line="+13"/>
        <source>Captures d&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Capture %1 sur %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+12"/>
        <source>Suggestions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppMenu</name>
    <message>
        <location filename="../src/ui/navigation/AppMenu.qml" line="+18"/>
        <source>OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Édition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Présentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Navigation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackButton</name>
    <message>
        <location filename="../src/ui/pages/BackButton.qml" line="+9"/>
        <source>Retour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackgroundTint</name>
    <message>
        <location filename="../src/state/tints.cpp" line="+15"/>
        <source>Aucun</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bleu ciel</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bleu</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Violet</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Rose</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Vert</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Orange</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sarcelle</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Indigo</source>
        <extracomment>Background tint name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardRow</name>
    <message>
        <location filename="../src/ui/cards/CardRow.qml" line="+109"/>
        <source>Précédents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Suivants</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardTile</name>
    <message>
        <location filename="../src/ui/cards/CardTile.qml" line="+29"/>
        <source>%1, Nouveau</source>
        <extracomment>A new item&apos;s card, read out: its name, then the badge</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogueNotice</name>
    <message>
        <location filename="../src/ui/home/CatalogueNotice.qml" line="+16"/>
        <source>Catalogue indisponible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hors ligne — catalogue du %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Catalogue du %1 : le site n&apos;a pas pu être lu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Réessayer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nouvel essai…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryCarouselView</name>
    <message>
        <location filename="../src/ui/cards/CategoryCarouselView.qml" line="+49"/>
        <source>Voir tout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Voir tout : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryCell</name>
    <message>
        <location filename="../src/ui/pages/CategoryCell.qml" line="+75"/>
        <source>Ouvrir %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryDetailView</name>
    <message numerus="yes">
        <location filename="../src/ui/screens/CategoryDetailView.qml" line="+52"/>
        <source>%n apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n vidéos</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Aucune application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Essayez plutôt :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryTile</name>
    <message numerus="yes">
        <location filename="../src/ui/home/CategoryTile.qml" line="+17"/>
        <source>%n apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n vidéos</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckCommand</name>
    <message>
        <location filename="../src/app/checkcommand.cpp" line="+115"/>
        <source>valide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Portfolio : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Échec du chargement : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Flux :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Catalogue intégré affiché à la place : %1 apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Apps web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apps installables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Vidéos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jeux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Catalogue chargé : %1 apps, %2 vidéos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Collections : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Recherche « %1 » :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>vidéo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>aucun dossier temporaire ne peut être créé.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionChip</name>
    <message numerus="yes">
        <location filename="../src/ui/home/CollectionChip.qml" line="+23"/>
        <source>%1, %n apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/app/commandline.cpp" line="+45"/>
        <location line="+3"/>
        <source>--portfolio-url attend une adresse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--search attend un texte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Argument inconnu : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--demo et --portfolio-url s&apos;excluent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--self-test emploie le portfolio de démonstration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Une adresse olvaneapps: ne s&apos;emploie qu&apos;avec la fenêtre.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--json ne s&apos;emploie qu&apos;avec check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--search ne s&apos;emploie qu&apos;avec check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Usage :
  olvane-apps [--demo | --portfolio-url URL] [olvaneapps://new]
  olvane-apps --self-test
  olvane-apps check [--demo | --portfolio-url URL] [--search TEXTE] [--json]

Présente les créations d&apos;Olvané : apps web, apps macOS et iOS, jeux, vidéos.

Commandes :
  check                  charge le catalogue sans fenêtre et affiche ce qu&apos;une
                         fenêtre contiendrait (valide les flux d&apos;un portfolio)

  --self-test            ouvre chaque écran sur le portfolio de démonstration,
                         hors écran, et échoue au moindre avertissement
  olvaneapps://new       ouvre une nouvelle fenêtre (dans l&apos;instance déjà lancée)

Options :
  --demo                 sert le portfolio de démonstration intégré et le charge
  --portfolio-url URL    charge le catalogue depuis ce site (sinon
                         $OLVANE_PORTFOLIO_URL, sinon l&apos;adresse compilée)
  --search TEXTE         avec check : affiche aussi les résultats de cette recherche
  --json                 avec check : affiche l&apos;état en JSON
  -h, --help             affiche cette aide
  -v, --version          affiche la version

Code de sortie de check : 0 chargé, 1 échec du chargement, 2 erreur d&apos;usage.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandMenuItem</name>
    <message>
        <location filename="../src/ui/navigation/CommandMenuItem.qml" line="+12"/>
        <source>Échap</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <location filename="../src/ui/ContentView.qml" line="+360"/>
        <source>Afficher la barre latérale</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DemoServer</name>
    <message>
        <location filename="../src/app/demoserver.cpp" line="+173"/>
        <source>Dossier de démonstration introuvable : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Impossible d&apos;ouvrir un port local.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DescriptionPanel</name>
    <message>
        <location filename="../src/ui/pages/DescriptionPanel.qml" line="+11"/>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <location filename="../src/ui/desktop.cpp" line="+44"/>
        <source>Impossible de lire vos favoris : « %1 » n&apos;est pas un fichier ordinaire. L&apos;app continue sans eux et garde vos modifications jusqu&apos;à ce qu&apos;elle puisse les enregistrer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Impossible d&apos;enregistrer vos favoris : le dossier « %1 » n&apos;accepte pas l&apos;écriture. La modification est gardée et sera enregistrée dès que possible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Version copiée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Lien copié</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Impossible de copier la version : le presse-papiers n&apos;est pas disponible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Impossible de copier le lien : le presse-papiers n&apos;est pas disponible.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopNotice</name>
    <message>
        <location filename="../src/ui/components/DesktopNotice.qml" line="+35"/>
        <source>Impossible d&apos;ouvrir « %1 »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+6"/>
        <source>Copier le lien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Aucune application de messagerie n&apos;a pu ouvrir le message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Aucun gestionnaire de fichiers n&apos;a pu s&apos;ouvrir</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailHero</name>
    <message>
        <location filename="../src/ui/pages/DetailHero.qml" line="+24"/>
        <source>%1, Nouveau</source>
        <extracomment>A new item&apos;s page, read out: its name, then the badge</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Ouvrir dans le navigateur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Partager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>GitHub</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptyPanel</name>
    <message>
        <location filename="../src/ui/pages/EmptyPanel.qml" line="+15"/>
        <source>%1. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavoriteButton</name>
    <message>
        <location filename="../src/ui/pages/FavoriteButton.qml" line="+10"/>
        <source>Retirer des favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ajouter aux favoris</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavoritesView</name>
    <message>
        <location filename="../src/ui/screens/FavoritesView.qml" line="+41"/>
        <source>Favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Synchronisés dans « %1 »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Enregistrés sur cet ordinateur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Applications favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Vidéos favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Aucun favori</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ajoutez des apps en favoris depuis leur fiche détaillée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Suggestions pour vous</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeaturedAppCard</name>
    <message numerus="yes">
        <location filename="../src/ui/cards/FeaturedAppCard.qml" line="+37"/>
        <source>%1, ouverte %n fois</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Ouvrir %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeedDecoder</name>
    <message>
        <location filename="../src/feeds/feeddecoder.cpp" line="+26"/>
        <source>un booléen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>un nombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>une chaîne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>un tableau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>un objet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+270"/>
        <source>Le document est vide : aucune donnée JSON.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>JSON invalide à la position %1 : %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Le document doit être un tableau JSON, pas %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enregistrement %1 : un objet JSON est attendu, pas %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Enregistrement %1 : la clé « %2 » est absente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Enregistrement %1 : l&apos;élément %2 de la clé « %3 » doit être %4, pas %5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Enregistrement %1 : la clé « %2 » doit être %3, pas %4.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FetchError</name>
    <message>
        <location filename="../src/feeds/fetcherror.cpp" line="+19"/>
        <source>Réponse trop volumineuse (plus de %1 Mio)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FetchJob</name>
    <message>
        <location filename="../src/feeds/networkservice.cpp" line="+92"/>
        <source>annulé</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GreetingService</name>
    <message>
        <location filename="../src/services/greetingservice.cpp" line="+25"/>
        <location line="+17"/>
        <location line="+124"/>
        <source>Bonjour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-140"/>
        <location line="+17"/>
        <location line="+17"/>
        <location line="+17"/>
        <source>Salut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-50"/>
        <source>Hé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bon réveil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+16"/>
        <location line="+17"/>
        <source>Hey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+17"/>
        <location line="+17"/>
        <location line="+17"/>
        <source>Coucou</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-50"/>
        <location line="+17"/>
        <source>Bien le bonjour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+14"/>
        <location line="+17"/>
        <source>Hello</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-30"/>
        <source>Bon début de journée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>J&apos;espère que tu as bien dormi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Bon après-midi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>On continue ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Belle journée hein ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tu as déjeuné ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+17"/>
        <source>Bonsoir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Bonne soirée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Encore là ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+18"/>
        <source>Bien le bonsoir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Belle fin de journée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tu te détends ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Il est tard !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encore debout ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bonne nuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tu veilles ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pas fatigué ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Prêt à explorer ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Que veux-tu voir ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>À la découverte...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clique, explore, découvre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bienvenue dans mon univers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Toujours plus d&apos;apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quelle app aujourd&apos;hui ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Des idées plein la tête</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Créons ensemble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bienvenue au labo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chaque app a une histoire</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiApplication</name>
    <message>
        <location filename="../src/app/guiapplication.cpp" line="+149"/>
        <source>OlvaneApps est déjà ouvert mais ne répond pas.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeroTags</name>
    <message>
        <location filename="../src/ui/pages/HeroTags.qml" line="+49"/>
        <source>Collection %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeHeader</name>
    <message>
        <location filename="../src/ui/home/HomeHeader.qml" line="+15"/>
        <source>%1 applications · %2 vidéos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Recherche web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+10"/>
        <source>Rechercher sur le web</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpDownload</name>
    <message>
        <location filename="../src/feeds/httpdownload.cpp" line="+97"/>
        <source>Seules les adresses web (http, https) sont téléchargées.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>annulé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Redirection vers une adresse qui n&apos;est pas sur le web.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+88"/>
        <source>La connexion a été coupée avant la fin de la réponse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Trop de redirections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Redirection vers une adresse non sécurisée.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-164"/>
        <location line="+159"/>
        <source>La requête a expiré.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JsonReader</name>
    <message>
        <location filename="../src/feeds/jsonreader.cpp" line="+649"/>
        <source>aucune erreur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>caractère inattendu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>fin de document inattendue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>chaîne non terminée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>caractère de contrôle non échappé dans une chaîne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>échappement invalide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>paire de substitution UTF-16 incomplète</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>UTF-8 invalide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nombre invalide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>document trop imbriqué</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>contenu après la fin du document</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LaunchBadge</name>
    <message numerus="yes">
        <location filename="../src/ui/cards/LaunchBadge.qml" line="+17"/>
        <source>Ouverte %n fois depuis OlvaneApps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LinkPreviewLoader</name>
    <message>
        <location filename="../src/ui/preview/linkpreview.cpp" line="+71"/>
        <source>Seules les adresses web (http, https) ont un aperçu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Aucune connexion au réseau.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>L&apos;image est trop volumineuse pour un aperçu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>La page renvoie vers une adresse qui n&apos;est pas une page web.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>La page n&apos;a pas répondu à temps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le site a répondu par l&apos;erreur %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Cette image ne peut pas être lue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Aucun aperçu pour ce type de contenu.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoadingState</name>
    <message>
        <location filename="../src/ui/home/LoadingState.qml" line="+10"/>
        <location line="+17"/>
        <source>Chargement des applications…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/MainWindow.qml" line="+37"/>
        <source>OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>À propos de OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Réglages…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Quitter OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Nouvelle fenêtre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fermer la fenêtre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Accueil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Retour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Masquer la barre latérale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Afficher la barre latérale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Rechercher…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkError</name>
    <message>
        <location filename="../src/feeds/networkerror.cpp" line="+24"/>
        <source>URL invalide</source>
        <extracomment>Network error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Erreur HTTP %1</source>
        <extracomment>Network error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Aucune donnée reçue</source>
        <extracomment>Network error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Erreur de décodage: %1</source>
        <extracomment>Network error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoveltyBadge</name>
    <message>
        <location filename="../src/ui/cards/NoveltyBadge.qml" line="+22"/>
        <source>Nouveau</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoveltySection</name>
    <message>
        <location filename="../src/ui/home/NoveltySection.qml" line="+18"/>
        <source>Nouveautés</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingColorStep</name>
    <message>
        <location filename="../src/ui/settings/OnboardingColorStep.qml" line="+32"/>
        <source>Personnalisez l&apos;interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Choisissez une couleur d&apos;accentuation qui habillera l&apos;application.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingTourStep</name>
    <message>
        <location filename="../src/ui/settings/OnboardingTourStep.qml" line="+22"/>
        <source>Comment ça marche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Explorez</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parcourez les apps par catégorie ou via les collections intelligentes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ajoutez vos apps préférées pour y accéder rapidement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recherche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cherchez une app par son nom, sa description ou ses mots-clés.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Récemments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Retrouvez vos dernières consultations dans la section dédiée.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <location filename="../src/ui/screens/OnboardingView.qml" line="+54"/>
        <source>Bienvenue sur OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+87"/>
        <source>Passer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Précédent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Suivant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Commencer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingWelcomeStep</name>
    <message>
        <location filename="../src/ui/settings/OnboardingWelcomeStep.qml" line="+28"/>
        <source>Bienvenue sur OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Découvrez toutes les créations %1 dans une vitrine élégante et interactive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+11"/>
        <source>Votre prénom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Prénom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortfolioViewModel</name>
    <message>
        <location filename="../src/state/portfolioviewmodel.cpp" line="+499"/>
        <source>Favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 — OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <location filename="../src/ui/windows/PreviewWindow.qml" line="+23"/>
        <source>Aperçu rapide — %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Aperçu rapide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Précédent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 sur %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Suivant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Chargement de l&apos;aperçu…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+104"/>
        <source>Aperçu indisponible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Ouvrir dans le navigateur</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QrCodePopup</name>
    <message>
        <location filename="../src/ui/pages/QrCodePopup.qml" line="+46"/>
        <source>Code QR de %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Scannez ce code pour ouvrir le lien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Code QR du lien %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Copier le lien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentSection</name>
    <message>
        <location filename="../src/ui/home/RecentSection.qml" line="+18"/>
        <source>Récemment consultés</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <location filename="../src/ui/pages/ScreenshotViewer.qml" line="+64"/>
        <source>Capture %1 sur %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Capture précédente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Capture suivante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <location filename="../src/ui/home/SearchResults.qml" line="+21"/>
        <source>Résultats pour « %1 »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Vidéos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Aucun résultat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Essayez plutôt :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsAboutTab</name>
    <message>
        <location filename="../src/ui/settings/SettingsAboutTab.qml" line="+24"/>
        <source>OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Conçue avec Qt Quick et Liquid Glass.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Une vitrine complète de toutes les créations %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Site web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Copier la version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsAppearanceTab</name>
    <message>
        <location filename="../src/ui/settings/SettingsAppearanceTab.qml" line="+14"/>
        <source>Arrière-plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fond animé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Système</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+10"/>
        <source>Lancer au démarrage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsGeneralTab</name>
    <message>
        <location filename="../src/ui/settings/SettingsGeneralTab.qml" line="+12"/>
        <source>Profil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+9"/>
        <source>Prénom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Votre prénom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Informations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsNotificationsTab</name>
    <message>
        <location filename="../src/ui/settings/SettingsNotificationsTab.qml" line="+12"/>
        <source>Préférences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+8"/>
        <source>Activer les notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Recevez des rappels pour découvrir de nouvelles apps.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsRules</name>
    <message>
        <location filename="../src/ui/settings/settingssupport.cpp" line="+24"/>
        <source>OlvaneApps v%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsTintPicker</name>
    <message>
        <location filename="../src/ui/settings/SettingsTintPicker.qml" line="+23"/>
        <source>Fond animé</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <location filename="../src/ui/screens/SettingsView.qml" line="+12"/>
        <source>Général</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Apparence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>À propos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <location filename="../src/ui/windows/SettingsWindow.qml" line="+47"/>
        <source>Le système a refusé les notifications : autorisez-les pour OlvaneApps dans ses réglages, puis réessayez.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareMenu</name>
    <message>
        <location filename="../src/ui/pages/ShareMenu.qml" line="+22"/>
        <source>Copier le lien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Envoyer par e-mail…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Afficher le code QR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SidebarView</name>
    <message>
        <location filename="../src/ui/navigation/SidebarView.qml" line="+107"/>
        <source>OlvaneApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Portfolio %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Rechercher…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rechercher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Effacer la recherche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Accueil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Collections</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+62"/>
        <source>%1, %n apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Réglages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>v%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SiteLinkRow</name>
    <message>
        <location filename="../src/ui/navigation/SiteLinkRow.qml" line="+20"/>
        <source>Site web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Site web (ouvre le navigateur)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SmartCollection</name>
    <message>
        <location filename="../src/services/smartcollectionservice.cpp" line="+25"/>
        <source>Social &amp; Messagerie</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Productivité</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Musique &amp; Audio</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fitness &amp; Santé</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Jeux &amp; Divertissement</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Photo &amp; Vidéo</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Éducation &amp; Tutoriels</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Développement</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Créativité &amp; Design</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Voyage &amp; Localisation</source>
        <extracomment>Smart collection name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SmartCollectionDetailView</name>
    <message numerus="yes">
        <location filename="../src/ui/screens/SmartCollectionDetailView.qml" line="+40"/>
        <source>%n applications</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SmartCollectionsSection</name>
    <message>
        <location filename="../src/ui/home/SmartCollectionsSection.qml" line="+25"/>
        <source>Collections</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatBlock</name>
    <message>
        <location filename="../src/ui/cards/StatBlock.qml" line="+16"/>
        <source>%1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsRow</name>
    <message>
        <location filename="../src/ui/home/StatsRow.qml" line="+15"/>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Installées</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Vidéos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Populaires</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemServices</name>
    <message>
        <location filename="../src/services/systemservices.cpp" line="+53"/>
        <source>Le lancement au démarrage n&apos;a pas pu être activé : %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Le lancement au démarrage n&apos;a pas pu être désactivé : %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Text</name>
    <message>
        <location filename="../src/text/localeformat.cpp" line="+84"/>
        <source>%1 à %2</source>
        <extracomment>A moment: its day, then its time of day (&quot;14 décembre à 18:02&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoContextMenu</name>
    <message>
        <location filename="../src/ui/cards/VideoContextMenu.qml" line="+19"/>
        <source>Regarder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Copier l&apos;URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Retirer des favoris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ajouter aux favoris</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoDetailContent</name>
    <message>
        <location filename="../src/ui/pages/VideoDetailContent.qml" line="+76"/>
        <source>Ouvrir la vidéo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>%1, Nouveau</source>
        <extracomment>A new item&apos;s page, read out: its name, then the badge</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Regarder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoThumbnail</name>
    <message>
        <location filename="../src/ui/cards/VideoThumbnail.qml" line="+47"/>
        <source>Regarder %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideosSection</name>
    <message>
        <location filename="../src/ui/home/VideosSection.qml" line="+19"/>
        <source>Vidéos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Voir tout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Voir toutes les vidéos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebSearchPopover</name>
    <message>
        <location filename="../src/ui/home/WebSearchPopover.qml" line="+96"/>
        <location line="+48"/>
        <source>Recherche web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Entrez votre recherche…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rechercher</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebSection</name>
    <message>
        <location filename="../src/ui/home/WebSection.qml" line="+39"/>
        <source>Apps Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>%n applications</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Voir tout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Voir toutes les apps web</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+41"/>
        <source>Voir les %n autres…</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebsiteSection</name>
    <message>
        <location filename="../src/ui/home/WebsiteSection.qml" line="+20"/>
        <source>Site web %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowControls</name>
    <message>
        <location filename="../src/ui/components/WindowControls.qml" line="+90"/>
        <source>Réduire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Restaurer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Agrandir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
