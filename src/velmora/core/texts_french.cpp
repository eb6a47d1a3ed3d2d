// French texts, shown in code page 1252.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Êtes-vous sûr ?",
    "Fermer la fenêtre",
    "Fermeture interdite",
    "Programme déjà lancé",
    "Modifier",
    "Ok",
    "Annuler",
    "Apply",
    "Pag.",
    "Attention",
    "Information",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Ajouter", "Modifier", "&Annuler", "&OK"};
constexpr std::string_view errors[] = {
    "Fenêtre : ",
    " n'est pas définie. Programme terminé",
    "Erreur Velmora",
    "Contrôle : ",
    " de ",
    " déjà défini. Programme terminé",
    "Browse : type non autorisé. Programme terminé",
    "Browse : la clause APPEND ne peut pas servir avec des champs hors de la zone du browse.",
    "Enregistrement en cours de modification par un autre utilisateur",
    "Avertissement",
    "Saisie invalide",
};
constexpr std::string_view delete_record[] = {"Êtes-vous sûr ?", "Supprimer l'enregistrement"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Supprimer l'enregistrement", "Êtes-vous sûr ?"),
    VELMORA_CR2("Fichier index absent", "Recherche impossible"),
    VELMORA_CR2("Champ d'index introuvable", "Recherche impossible"),
    VELMORA_CR2("Recherche impossible sur", "les champs mémo ou logiques"),
    VELMORA_CR1("Enregistrement introuvable"),
    VELMORA_CR2("Trop de colonnes", "Le rapport ne tient pas sur la page"),
};
constexpr std::string_view edit_labels[] = {
    "Enregistrement",
    "Nombre d'enregistrements",
    "       (Nouveau)",
    "      (Modifier)",
    "Numéro d'enregistrement",
    "Rechercher",
    "Texte à rechercher",
    "Date à rechercher",
    "Nombre à rechercher",
    "Définition du rapport",
    "Colonnes du rapport",
    "Colonnes disponibles",
    "Premier enregistrement",
    "Dernier enregistrement",
    "Rapport de ",
    "Date :",
    "Premier enregistrement :",
    "Dernier enregistrement :",
    "Trié par :",
    "Oui",
    "Non",
    "Page ",
    " sur ",
};
constexpr std::string_view edit_buttons[] = {
    "Fermer",  "Nouveau", "Modifier",  "Supprimer", "Rechercher", "Aller à",
    "Rapport", "Premier", "Précédent", "Suivant",   "Dernier",    "Enregistrer",
    "Annuler", "Ajouter", "Retirer",   "Imprimer",  "Fermer",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, nom de zone de travail absent",
    "EDIT, cette zone de travail a plus de 16 champs",
    "EDIT, mode de rafraîchissement hors limites (merci de signaler l'erreur)",
    "EDIT, numéro d'événement principal hors limites (merci de signaler l'erreur)",
    "EDIT, numéro d'événement de liste hors limites (merci de signaler l'erreur)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Fermer",
    "&Nouveau",
    "&Modifier",
    "&Supprimer",
    "&Rechercher",
    "&Imprimer",
    "&Annuler",
    "&Ok",
    "&Copier",
    "A&ctiver le filtre",
    "&Désactiver le filtre",
    "R&estaurer",
    "Réess&ayer",
};
constexpr std::string_view edit_ex_labels[] = {
    "Aucun",
    "Enregistrement",
    "Total",
    "Ordre actif",
    "Options",
    "Nouvel enregistrement",
    "Modifier l'enregistrement",
    "Choisir l'enregistrement",
    "Rechercher l'enregistrement",
    "Options d'impression",
    "Champs disponibles",
    "Champs à imprimer",
    "Imprimantes disponibles",
    "Premier enregistrement à imprimer",
    "Dernier enregistrement à imprimer",
    "Supprimer l'enregistrement",
    "Aperçu",
    "Voir les miniatures des pages",
    "Condition du filtre : ",
    "Filtré : ",
    "Options de filtrage",
    "Champs de la base",
    "Opérateur de comparaison",
    "Valeur du filtre",
    "Choisir le champ à filtrer",
    "Choisir l'opérateur de comparaison",
    "Égal",
    "Différent",
    "Supérieur à",
    "Inférieur à",
    "Supérieur ou égal à",
    "Inférieur ou égal à",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Aucune zone active trouvée.   ", "Choisissez une zone avant d'appeler EDIT   "),
    "Saisissez la valeur du champ (un texte)",
    "Saisissez la valeur du champ (un nombre)",
    "Choisissez la date",
    "Cochez pour la valeur vrai",
    "Saisissez la valeur du champ",
    "Choisissez un enregistrement et appuyez sur OK",
    VELMORA_EOL2("Vous allez supprimer l'enregistrement actif   ", "Êtes-vous sûr ?    "),
    VELMORA_EOL2("Aucun ordre actif   ", "Veuillez en choisir un   "),
    VELMORA_EOL1("Recherche impossible sur les champs mémo ou logiques   "),
    VELMORA_EOL1("Enregistrement introuvable   "),
    "Choisissez le champ à ajouter à la liste",
    "Choisissez le champ à retirer de la liste",
    "Choisissez l'imprimante",
    "Appuyez sur le bouton pour ajouter le champ",
    "Appuyez sur le bouton pour retirer le champ",
    "Appuyez sur le bouton pour choisir le premier enregistrement à imprimer",
    "Appuyez sur le bouton pour choisir le dernier enregistrement à imprimer",
    VELMORA_EOL1("Plus aucun champ à ajouter   "),
    VELMORA_EOL1("Choisissez d'abord le champ à ajouter   "),
    VELMORA_EOL1("Plus aucun champ à retirer   "),
    VELMORA_EOL1("Choisissez d'abord le champ à retirer   "),
    VELMORA_EOL2("Vous n'avez choisi aucun champ   ", "Choisissez les champs à imprimer   "),
    VELMORA_EOL2("Trop de champs   ", "Réduisez le nombre de champs   "),
    VELMORA_EOL1("Imprimante non prête   "),
    "Trié par",
    "De l'enregistrement",
    "À l'enregistrement",
    "Oui",
    "Non",
    "Page :",
    VELMORA_EOL1("Veuillez choisir une imprimante   "),
    "Filtré par",
    VELMORA_EOL1("Un filtre est actif    "),
    VELMORA_EOL1("Impossible de filtrer sur les champs mémo    "),
    VELMORA_EOL1("Choisissez le champ à filtrer    "),
    VELMORA_EOL1("Choisissez un opérateur de filtre    "),
    VELMORA_EOL1("Saisissez une valeur de filtre    "),
    VELMORA_EOL1("Aucun filtre actif    "),
    VELMORA_EOL1("Désactiver le filtre ?   "),
    VELMORA_EOL1("Enregistrement verrouillé par un autre utilisateur    "),
    VELMORA_EOL2("Vous allez restaurer l'enregistrement supprimé   ", "Êtes-vous sûr ?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource french_texts{
    "FR",
    1252,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
