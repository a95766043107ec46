#pragma once

class Workbench;
struct JarPlusList;

// Saves the source, writes "MYMANIFEST.MF" and packs every class the source compiles to (and
// the Jar+ items) into "<Class>.jar" with the JDK's jar in a terminal; the output line then says
// whether the JAR was made.
void buildJar(Workbench& workbench, JarPlusList& jarPlus);
// Writes META-INF/MANIFEST.MF beside the source for pupils who pack a JAR by other means.
void writeManifest(Workbench& workbench);
