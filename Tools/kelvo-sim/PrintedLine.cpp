/*
 * Writes each value as one line using the writer's forPeople options, the shape every printing
 * verb shares.
 */
#include "PrintedLine.h"

#include "Base/JSON/JSONWriter.h"

namespace kelvo_sim {

void printLine(std::ostream& out, const kelvo::JSONValue& value) {
    out << kelvo::JSONWriter::write(value, kelvo::JSONWriter::forPeople()) << '\n';
}

}  // namespace kelvo_sim
