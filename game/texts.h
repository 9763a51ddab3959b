// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The messages of the rules, exactly as the player reads them.
namespace kiro::game::texts {

inline constexpr std::string_view kNadaQueBorrar = "NO HAY NADA QUE BORRAR !";
inline constexpr std::string_view kJugadaInvalida =
    "JUGADA INVALIDA ... HA REPETIDO UNO DE LOS NUMEROS !";
inline constexpr std::string_view kBuenaRespuesta = "OK ... BUENA RESPUESTA !";
inline constexpr std::string_view kIgual = " = ";
inline constexpr std::string_view kEstabasBuscando = " ... TU ESTABAS BUSCANDO ";
inline constexpr std::string_view kFinDelJuego = "FIN DEL JUEGO, SU PUNTAJE ES DE ";

}  // namespace kiro::game::texts
