#pragma once
// Every model of the program, written once, in the product catalogue's
// order (app/state/ProductCatalogue.h): ZORVEX_EACH_MODEL(ENTER) runs
// ENTER(Name) for each. A model's folder holds its driver,
// zorvex::<Name>Driver::Driver() (plain code, models/<model>/<Name>Driver.h),
// and its screens, zorvex::<Name>Screens::Screens() (its wizard and product
// menu buttons with their faces, models/<model>/ui/<Name>Screens.h).
// RegisterModels enters the drivers for every program, RegisterWizards the
// screens for the GUI program; a new model is one line here.
#define ZORVEX_EACH_MODEL(ENTER) \
    ENTER(Tk210)                 \
    ENTER(Tk230)                 \
    ENTER(Tkcard)                \
    ENTER(Rm350)                 \
    ENTER(RmHub)
