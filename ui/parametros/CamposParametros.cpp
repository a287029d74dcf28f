/*
 * Tables that tie each input field index of the configuration window to the member of a section's
 * struct that the field loads from and saves to, plus the lists of indices whose contents must be
 * numbers. Each function returns a span over a function-local static array, so a table is built on
 * first use and its span stays valid afterwards. The window walks the same table when it fills the
 * fields and when it collects them. An entry added here is therefore both shown and written back.
 */
#include "CamposParametros.h"

namespace qrx {

std::span<const CampoChave<DadosUrbanos>> CamposUrbanos()
{
    using U = DadosUrbanos;
    // The index, not the place in the array, picks the field. These run from 2 to 14 because 0 and
    // 1 are the folder and EAN fields, which are read on their own.
    static const CampoChave<U> campos[] = {
        {2, &U::Fatura},         {5, &U::SerieFatura},
        {3, &U::VendaDinheiro},  {6, &U::SerieVendaDinheiro},
        {4, &U::GuiaRemessa},    {7, &U::SerieGuiaRemessa},
        {13, &U::GuiaTransporte}, {14, &U::SerieGuiaTransporte},
        {8, &U::Expedicao},      {9, &U::UnidadePeso},
        {10, &U::UnidadeVolume}, {11, &U::CampoLivreNo},
        {12, &U::NomeDaEmpresa},
    };
    return campos;
}

std::span<const CampoChave<DadosProAlliance>> CamposProAlliance()
{
    using P = DadosProAlliance;
    static const CampoChave<P> campos[] = {
        {15, &P::Remessa},
        {16, &P::SerieRemessa},
        {17, &P::Expedicao},
        {18, &P::TransferenciaArmazem},
        {19, &P::SerieTransferenciaArmazem},
        {20, &P::DelegacaoDeOrigem},
        {21, &P::CodigoPostalLocalExpedicao},
        {22, &P::ModoPagamento},
    };
    return campos;
}

std::span<const CampoChave<DadosSMTP>> CamposSMTP()
{
    using S = DadosSMTP;
    static const CampoChave<S> campos[] = {
        {23, &S::Servidor}, {24, &S::Username}, {25, &S::Password}, {26, &S::DeNome},
        {27, &S::DeEmail},  {28, &S::Para},     {29, &S::Assunto},
    };
    return campos;
}

std::span<const CampoChave<DadosRsContreras>> CamposRsContreras()
{
    using R = DadosRsContreras;
    // The warehouse entries 56 to 59 sit in the Armazéns group, not in Documentos, yet they load
    // and save with this section.
    static const CampoChave<R> campos[] = {
        {30, &R::Fatura},         {32, &R::SerieFatura1},     {34, &R::SerieFatura2},
        {31, &R::GuiaRemessa},    {33, &R::SerieGuiaRemessa},
        {35, &R::GuiaTransporte}, {36, &R::SerieGuiaTransporte},
        {57, &R::Armazem1},       {56, &R::Percurso1},
        {59, &R::Armazem2},       {58, &R::Percurso2},
    };
    return campos;
}

std::span<const CampoChave<DadosCTT>> CamposCTT()
{
    using C = DadosCTT;
    // Only the text keys are here. The ten drop-down lists of this section are tied to their
    // members through ListasCTT.
    static const CampoChave<C> campos[] = {
        {37, &C::Fatura},
        {39, &C::SerieFatura1},
        {53, &C::Fatura2},
        {41, &C::SerieFatura2},
        {38, &C::GuiaRemessa},
        {40, &C::SerieGuiaRemessa},
        {43, &C::GuiaTransporte},
        {42, &C::SerieGuiaTransporte},
        {55, &C::GuiaTransporte2},
        {54, &C::SerieGuiaTransporte2},
        {44, &C::CobrancaPostalObjectos},
        {45, &C::CobrancaContraReembolso},
        {46, &C::CobrancaChequeNominativo},
        {47, &C::CodigoMinuta},
        {52, &C::Telefone},
        {48, &C::Impressora},
        {49, &C::Etiquetadora},
        {50, &C::CodigoAT},
        {51, &C::Seleccao},
    };
    return campos;
}

std::span<const CampoChave<DadosTorresTir>> CamposTorresTir()
{
    using T = DadosTorresTir;
    // These indices address tb_tt_campo, a separate array of 13 fields. Indices 0 to 12 here
    // therefore do not clash with Campo(0) and Campo(1).
    static const CampoChave<T> campos[] = {
        {0, &T::Fatura},          {1, &T::SerieFatura1},
        {2, &T::Fatura2},         {3, &T::SerieFatura2},
        {4, &T::GuiaRemessa},     {5, &T::SerieGuiaRemessa},
        {6, &T::GuiaTransporte},  {7, &T::SerieGuiaTransporte},
        {8, &T::GuiaTransporte2}, {9, &T::SerieGuiaTransporte2},
        {10, &T::Expedicao},      {11, &T::CodCliente},
        {12, &T::Modopagamento},
    };
    return campos;
}

std::span<const int> CamposNumericos()
{
    // Every series field of the Campo sections plus 11, the free column's number. The window
    // checks each one only while it is visible, and the order here only sets which error is
    // reported first.
    static const int campos[] = {5, 6, 7, 14, 11, 16, 19, 32, 34, 33, 36, 39, 41, 40, 42, 54};
    return campos;
}

std::span<const int> CamposNumericosTorrestir()
{
    // The odd tb_tt_campo indices, which are the five series of the Torrestir group.
    static const int campos[] = {1, 3, 5, 7, 9};
    return campos;
}

} // namespace qrx
