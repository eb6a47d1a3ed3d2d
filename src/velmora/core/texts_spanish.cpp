// Spanish texts, shown in code page 1252. The extended record-edit messages have one text more
// than the other languages, at the end.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "¿Está seguro?",
    "Cerrar ventana",
    "No se permite cerrar",
    "El programa ya está en ejecución",
    "Editar",
    "Aceptar",
    "Cancelar",
    "Apply",
    "Pag.",
    "Atención",
    "Información",
    "Alto",
};
// The list holds no keys: a text is known by its position alone, so a reordered list would show
// the wrong word. An & makes the next letter the access key.
constexpr std::string_view browse_buttons[] = {"Añadir", "Editar", "&Cancelar", "&Aceptar"};
// Several entries are pieces of one sentence, and the spaces at their edges part them from a name
// put in between: "Ventana: " + name + " no está definida. Programa terminado".
constexpr std::string_view errors[] = {
    "Ventana: ",
    " no está definida. Programa terminado",
    "Error de Velmora",
    "Control: ",
    " de ",
    " ya definido. Programa terminado",
    "Browse: tipo no permitido. Programa terminado",
    "Browse: la cláusula APPEND no puede usarse con campos ajenos al área del browse.",
    "Otro usuario está editando el registro",
    "Aviso",
    "Entrada no válida",
};
// The question comes first here, the reverse of the deletion message that opens edit_dialog.
constexpr std::string_view delete_record[] = {"¿Está seguro?", "Borrar registro"};
// Each macro call yields one entry, however many lines it has, so these are six texts and not
// eleven.
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Borrar registro", "¿Está seguro?"),
    VELMORA_CR2("Falta el archivo índice", "No se puede buscar"),
    VELMORA_CR2("No se encuentra el campo índice", "No se puede buscar"),
    VELMORA_CR2("No se puede buscar por", "campos memo o lógicos"),
    VELMORA_CR1("Registro no encontrado"),
    VELMORA_CR2("Demasiadas columnas", "El informe no cabe en la hoja"),
};
// Near twins are separate entries, such as "Registro inicial" and, further down, "Registro
// inicial:" with a colon. The blanks in "Página " and " de " belong to the texts, as in "Página 2
// de 5".
constexpr std::string_view edit_labels[] = {
    "Registro",
    "Total de registros",
    "       (Nuevo)",
    "      (Editar)",
    "Introduzca el número de registro",
    "Buscar",
    "Texto a buscar",
    "Fecha a buscar",
    "Número a buscar",
    "Definición del informe",
    "Columnas del informe",
    "Columnas disponibles",
    "Registro inicial",
    "Registro final",
    "Informe de ",
    "Fecha:",
    "Registro inicial:",
    "Registro final:",
    "Ordenado por:",
    "Sí",
    "No",
    "Página ",
    " de ",
};
// "Cerrar" stands both first and seventeenth; dropping the repeat would leave the list one text
// short. The rows of six are layout only.
constexpr std::string_view edit_buttons[] = {
    "Cerrar",   "Nuevo",   "Editar",   "Borrar",    "Buscar", "Ir a",
    "Informe",  "Primero", "Anterior", "Siguiente", "Último", "Guardar",
    "Cancelar", "Añadir",  "Quitar",   "Imprimir",  "Cerrar",
};
// The limit of 16 fields is written into the second sentence, so a change of that limit has to be
// made in the wording too.
constexpr std::string_view edit_errors[] = {
    "EDIT, falta el nombre del área de trabajo",
    "EDIT, esta área de trabajo tiene más de 16 campos",
    "EDIT, modo de refresco fuera de rango (por favor, informe del error)",
    "EDIT, número de evento principal fuera de rango (por favor, informe del error)",
    "EDIT, número de evento de lista fuera de rango (por favor, informe del error)",
};
// The access key need not be the first letter: B&uscar answers to Alt+U. Without the & a text
// would still display but lose its key.
constexpr std::string_view edit_ex_buttons[] = {
    "&Cerrar",     "&Nuevo",          "&Modificar",         "&Borrar",
    "B&uscar",     "&Imprimir",       "C&ancelar",          "A&ceptar",
    "C&opiar",     "Ac&tivar filtro", "&Desactivar filtro", "&Restaurar",
    "R&eintentar",
};
// The last six name the comparison operators, in the order equal, not equal, greater, less,
// greater or equal, less or equal. Moving one would put another operator's name in its place.
constexpr std::string_view edit_ex_labels[] = {
    "Ninguno",
    "Registro",
    "Total",
    "Orden activo",
    "Opciones",
    "Nuevo registro",
    "Modificar registro",
    "Seleccionar registro",
    "Buscar registro",
    "Opciones de impresión",
    "Campos disponibles",
    "Campos a imprimir",
    "Impresoras disponibles",
    "Primer registro a imprimir",
    "Último registro a imprimir",
    "Borrar registro",
    "Vista previa",
    "Ver miniaturas de las páginas",
    "Condición del filtro: ",
    "Filtrado: ",
    "Opciones de filtrado",
    "Campos de la base de datos",
    "Operador de comparación",
    "Valor del filtro",
    "Seleccione el campo a filtrar",
    "Seleccione el operador de comparación",
    "Igual",
    "Distinto",
    "Mayor que",
    "Menor que",
    "Mayor o igual que",
    "Menor o igual que",
};
// There are 43 texts. The additional one closes the list, so positions 1 to 42 stay in step with
// the other languages; a new text put in the middle would break that.
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("No hay ningún área activa.   ", "Seleccione un área antes de llamar a EDIT   "),
    "Escriba el valor del campo (cualquier texto)",
    "Escriba el valor del campo (cualquier número)",
    "Seleccione la fecha",
    "Marque para el valor verdadero",
    "Introduzca el valor del campo",
    "Seleccione un registro y pulse Aceptar",
    VELMORA_EOL2("Va a borrar el registro activo   ", "¿Está seguro?    "),
    VELMORA_EOL2("No hay ningún orden activo   ", "Seleccione uno   "),
    VELMORA_EOL1("No se puede buscar por campos memo o lógicos   "),
    VELMORA_EOL1("Registro no encontrado   "),
    "Seleccione el campo a incluir en la lista",
    "Seleccione el campo a excluir de la lista",
    "Seleccione la impresora",
    "Pulse el botón para incluir el campo",
    "Pulse el botón para excluir el campo",
    "Pulse el botón para elegir el primer registro a imprimir",
    "Pulse el botón para elegir el último registro a imprimir",
    VELMORA_EOL1("No quedan más campos para incluir   "),
    VELMORA_EOL1("Seleccione primero el campo a incluir   "),
    VELMORA_EOL1("No quedan más campos para excluir   "),
    VELMORA_EOL1("Seleccione primero el campo a excluir   "),
    VELMORA_EOL2("No ha seleccionado ningún campo   ",
                 "Seleccione los campos a incluir en la impresión   "),
    VELMORA_EOL2("Demasiados campos   ", "Reduzca el número de campos   "),
    VELMORA_EOL1("La impresora no está lista   "),
    "Ordenado por",
    "Desde el registro",
    "Hasta el registro",
    "Sí",
    "No",
    "Página:",
    VELMORA_EOL1("Seleccione una impresora   "),
    "Filtrado por",
    VELMORA_EOL1("Hay un filtro activo    "),
    VELMORA_EOL1("No se puede filtrar por campos memo    "),
    VELMORA_EOL1("Seleccione el campo a filtrar    "),
    VELMORA_EOL1("Seleccione un operador para filtrar    "),
    VELMORA_EOL1("Escriba un valor para filtrar    "),
    VELMORA_EOL1("No hay ningún filtro activo    "),
    VELMORA_EOL1("¿Desactivar el filtro?   "),
    VELMORA_EOL1("Registro bloqueado por otro usuario    "),
    VELMORA_EOL2("Va a restaurar el registro borrado   ", "¿Está seguro?    "),
    VELMORA_EOL1("No hay registros que mostrar    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

// A const object at namespace scope is local to its file by default; extern lets other files link
// to it, while the lists above stay private. 1252 is the Windows code page for Western European
// characters such as ñ and ¿.
extern const LanguageSource spanish_texts{
    "ES",
    1252,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
