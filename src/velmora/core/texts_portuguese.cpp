// Portuguese texts, shown in code page 1252.
#include "core/texts_format.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

constexpr std::string_view basic[] = {
    "Tem certeza ?",
    "Fechar janela",
    "Não é permitido fechar",
    "O programa já está em execução",
    "Editar",
    "Ok",
    "Cancelar",
    "Aplicar",
    "Pág.",
    "Atenção",
    "Informação",
    "Parar",
};
constexpr std::string_view browse_buttons[] = {"Incluir", "Editar", "&Cancelar", "&OK"};
constexpr std::string_view errors[] = {
    "Janela: ",
    " não está definida. Programa encerrado",
    "Erro do Velmora",
    "Controle: ",
    " de ",
    " já definido. Programa encerrado",
    "Browse: tipo não permitido. Programa encerrado",
    "Browse: a cláusula APPEND não pode ser usada com campos fora da área do browse.",
    "O registro está sendo editado por outro usuário",
    "Aviso",
    "Entrada inválida",
};
constexpr std::string_view delete_record[] = {"Tem certeza ?", "Excluir registro"};
constexpr std::string_view edit_dialog[] = {
    VELMORA_CR2("Excluir registro", "Tem certeza ?"),
    VELMORA_CR2("Arquivo de índice ausente", "Não é possível pesquisar"),
    VELMORA_CR2("Campo de índice não encontrado", "Não é possível pesquisar"),
    VELMORA_CR2("Não é possível pesquisar por", "campos memo ou lógicos"),
    VELMORA_CR1("Registro não encontrado"),
    VELMORA_CR2("Colunas demais", "O relatório não cabe na folha"),
};
constexpr std::string_view edit_labels[] = {
    "Registro",
    "Total de registros",
    "       (Novo)",
    "      (Editar)",
    "Informe o número do registro",
    "Pesquisar",
    "Texto a pesquisar",
    "Data a pesquisar",
    "Número a pesquisar",
    "Definição do relatório",
    "Colunas do relatório",
    "Colunas disponíveis",
    "Registro inicial",
    "Registro final",
    "Relatório de ",
    "Data:",
    "Registro inicial:",
    "Registro final:",
    "Ordenado por:",
    "Sim",
    "Não",
    "Página ",
    " de ",
};
constexpr std::string_view edit_buttons[] = {
    "Fechar",    "Novo",      "Editar",   "Excluir",  "Pesquisar", "Ir para",
    "Relatório", "Primeiro",  "Anterior", "Próximo",  "Último",    "Salvar",
    "Cancelar",  "Adicionar", "Remover",  "Imprimir", "Fechar",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, falta o nome da área de trabalho",
    "EDIT, esta área de trabalho tem mais de 16 campos",
    "EDIT, modo de atualização fora do intervalo (por favor, relate o erro)",
    "EDIT, número do evento principal fora do intervalo (por favor, relate o erro)",
    "EDIT, número do evento da lista fora do intervalo (por favor, relate o erro)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Fechar",         "&Novo", "&Modificar", "&Excluir",       "&Pesquisar",        "&Imprimir",
    "&Cancelar",       "&Ok",   "C&opiar",    "&Ativar filtro", "&Desativar filtro", "&Restaurar",
    "&Tentar de novo",
};
constexpr std::string_view edit_ex_labels[] = {
    "Nenhum",
    "Registro",
    "Total",
    "Ordem ativa",
    "Opções",
    "Novo registro",
    "Modificar registro",
    "Selecionar registro",
    "Pesquisar registro",
    "Opções de impressão",
    "Campos disponíveis",
    "Campos a imprimir",
    "Impressoras disponíveis",
    "Primeiro registro a imprimir",
    "Último registro a imprimir",
    "Excluir registro",
    "Visualizar",
    "Ver miniaturas das páginas",
    "Condição do filtro: ",
    "Filtrado: ",
    "Opções de filtro",
    "Campos do banco de dados",
    "Operador de comparação",
    "Valor do filtro",
    "Selecione o campo a filtrar",
    "Selecione o operador de comparação",
    "Igual",
    "Diferente",
    "Maior que",
    "Menor que",
    "Maior ou igual a",
    "Menor ou igual a",
};
constexpr std::string_view edit_ex_messages[] = {
    VELMORA_EOL2("Nenhuma área ativa encontrada.   ", "Selecione uma área antes de chamar EDIT   "),
    "Digite o valor do campo (qualquer texto)",
    "Digite o valor do campo (qualquer número)",
    "Selecione a data",
    "Marque para o valor verdadeiro",
    "Informe o valor do campo",
    "Selecione um registro e pressione OK",
    VELMORA_EOL2("Você vai excluir o registro ativo   ", "Tem certeza?    "),
    VELMORA_EOL2("Não há nenhuma ordem ativa   ", "Selecione uma   "),
    VELMORA_EOL1("Não é possível pesquisar por campos memo ou lógicos   "),
    VELMORA_EOL1("Registro não encontrado   "),
    "Selecione o campo a incluir na lista",
    "Selecione o campo a excluir da lista",
    "Selecione a impressora",
    "Pressione o botão para incluir o campo",
    "Pressione o botão para excluir o campo",
    "Pressione o botão para escolher o primeiro registro a imprimir",
    "Pressione o botão para escolher o último registro a imprimir",
    VELMORA_EOL1("Não há mais campos a incluir   "),
    VELMORA_EOL1("Selecione primeiro o campo a incluir   "),
    VELMORA_EOL1("Não há mais campos a excluir   "),
    VELMORA_EOL1("Selecione primeiro o campo a excluir   "),
    VELMORA_EOL2("Você não selecionou nenhum campo   ",
                 "Selecione os campos a incluir na impressão   "),
    VELMORA_EOL2("Campos demais   ", "Reduza o número de campos   "),
    VELMORA_EOL1("Impressora não está pronta   "),
    "Ordenado por",
    "Do registro",
    "Até o registro",
    "Sim",
    "Não",
    "Página:",
    VELMORA_EOL1("Selecione uma impressora   "),
    "Filtrado por",
    VELMORA_EOL1("Há um filtro ativo    "),
    VELMORA_EOL1("Não é possível filtrar por campos memo    "),
    VELMORA_EOL1("Selecione o campo a filtrar    "),
    VELMORA_EOL1("Selecione um operador para filtrar    "),
    VELMORA_EOL1("Digite um valor para filtrar    "),
    VELMORA_EOL1("Não há nenhum filtro ativo    "),
    VELMORA_EOL1("Desativar o filtro?   "),
    VELMORA_EOL1("Registro bloqueado por outro usuário    "),
    VELMORA_EOL2("Você vai restaurar o registro excluído   ", "Tem certeza?    "),
};

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

extern const LanguageSource portuguese_texts{
    "PT",
    1252,
    {basic, browse_buttons, errors, delete_record, edit_dialog, edit_labels, edit_buttons,
     edit_errors, edit_ex_buttons, edit_ex_labels, edit_ex_messages}};

}  // namespace velmora
