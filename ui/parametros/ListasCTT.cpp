/*
 * The drop-down lists of the CTT group, each with its control name, its two choices and the
 * DadosCTT member that stores the chosen position as a small integer. The window creates the lists
 * in this array's order, two per row. It uses the same entries to set each list from the file and
 * to write its position back. The order of the texts therefore fixes what each stored value means:
 * the first text is 0 and the second is 1.
 */
#include "ListasCTT.h"

namespace qrx {

std::span<const ListaCTT> ListasCTT()
{
    using C = DadosCTT;
    static const ListaCTT listas[] = {
        {QStringLiteral("CbVolumes"),
         {QStringLiteral("Soma Quantidade Linhas"), QStringLiteral("Volumes Total (Cabecalho)")},
         &C::Volumes},
        {QStringLiteral("cbBack"), {QStringLiteral("Sem Back"), QStringLiteral("Com Back")},
         &C::Back},
        {QStringLiteral("cbSabado"), {QStringLiteral("Sem Sabado"), QStringLiteral("Com Sabado")},
         &C::Sabado},
        {QStringLiteral("CbFragil"), {QStringLiteral("Sem Frágil"), QStringLiteral("Com Frágil")},
         &C::Fragil},
        {QStringLiteral("cbObservacoes"),
         {QStringLiteral("Observações Doc."), QStringLiteral("Expedição Doc.")}, &C::Observacoes},
        {QStringLiteral("cb2Entrega"),
         {QStringLiteral("Sem 2ª Entrega Agendada"), QStringLiteral("Com 2ª Entrega Agendada")},
         &C::SegundaEntrega},
        {QStringLiteral("cbDevDocAss"), {QStringLiteral("Sem DDA"), QStringLiteral("Com DDA")},
         &C::Assinado},
        {QStringLiteral("cbSMS"), {QStringLiteral("Sem SMS"), QStringLiteral("Com SMS")}, &C::SMS},
        {QStringLiteral("CbPeso"), {QStringLiteral("Peso Bruto"), QStringLiteral("Peso Liquido")},
         &C::QualPeso},
        {QStringLiteral("cbRefCliente"),
         {QStringLiteral("Código de cliente"), QStringLiteral("Código do documento")},
         &C::CodigoCliente},
    };
    return listas;
}

} // namespace qrx
