#pragma once

class Workbench;
struct JarPlusList;

// Saves the source, writes "MYMANIFEST.MF" and packs the class (and the Jar+ items) into
// "<Class>.jar" with the JDK's jar in a terminal.
void buildJar(Workbench& workbench, JarPlusList& jarPlus);
// Writes META-INF/MANIFEST.MF beside the source for pupils who pack a JAR by other means.
void writeManifest(Workbench& workbench);
