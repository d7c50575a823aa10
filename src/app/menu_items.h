// SPDX-License-Identifier: GPL-3.0-or-later
// The item lists of the program's menus, so that each screen only passes
// its list. The letter after ">" is the item's hot key.
#pragma once

#include "text/cp850.h"
#include "ui/menu_model.h"

// Main menu bar, row 2, columns 2-77.
inline constexpr const char* MAIN_MENU_ITEMS[] = {
    ">Salida"_cp, ">Explica"_cp, ">Analiza"_cp, ">Opciones"_cp, nullptr,
};

// Explanation pages, rows 11-14, columns 34-50.
inline constexpr const char* EXPLAIN_MENU_ITEMS[] = {
    ">Problema"_cp, "P>rograma"_cp, ">Autores"_cp, ">Contacto"_cp, nullptr,
};

// Problem sources of the analysis menu, rows 5-9, columns 22-58; the item
// number is the ProblemSource.
inline constexpr const char* SOURCE_MENU_ITEMS[] = {
    ">Introducción de problema"_cp, "Introducción de problema >extendido"_cp,
    ">Generación de problema"_cp,   "Generación de problema e>xtendido"_cp,
    ">Lectura de problema"_cp,      nullptr,
};

// Options, rows 5-9, columns 55-66.
inline constexpr const char* OPTIONS_MENU_ITEMS[] = {
    ">Sonido"_cp, ">Grabación"_cp, ">Fichero"_cp, ">Reloj"_cp, "R>eglas"_cp, nullptr,
};

// Saving mode, rows 14-16, columns 33-53; the item number is the save_mode.
inline constexpr const char* SAVE_MODE_MENU_ITEMS[] = {
    ">Automática"_cp,
    ">Manual"_cp,
    ">Nunca"_cp,
    nullptr,
};

// The practice clock, rows 14-18, columns 33-53; item k stands for
// CLOCK_CHOICES[k - 1] seconds.
inline constexpr const char* CLOCK_MENU_ITEMS[] = {
    ">Apagado"_cp, ">30 s"_cp, ">45 s"_cp, ">60 s"_cp, ">90 s"_cp, nullptr,
};
