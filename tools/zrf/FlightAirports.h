// The airports of the flights found: which apt.dat files a command reads (the ones named with
// --airports, then those of the X-Plane each recording lies in), read once for the places of
// every lift-off and touchdown of all the recordings, and each touchdown's runway and each
// flight's departure and arrival taken from them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Console.h"
#include "airports/Airports.h"
#include "flights/FlightFinder.h"

namespace zrf {

// Every lift-off and touchdown, with the radius an airport near it matters in.
void AddPlaces(const std::vector<FoundFlight> &flights, std::vector<Place> &places);

// The files for all the recordings, each once, in the order FindAirportData gives them (the named
// ones first), read for the places.
AirportData AirportsFor(const std::vector<std::string> &recordings, const std::vector<std::string> &named,
                        const std::vector<Place> &places);

// Each touchdown's airport, runway, distance past the threshold and off the centreline; a
// flight's "from" and "to": the airport of the runway it lifted off from or last touched down
// on, else the nearest within kNearestAirportMetres.
void NameAirports(std::vector<FoundFlight> &flights, const AirportData &data);

// What DescribeAirportData says, once: on stdout after text, on stderr for JSON and CSV so
// their stdout stays what a reader of the format reads.
void TellAirportData(Console &console, const AirportData &data, bool machineReadable);

}  // namespace zrf
