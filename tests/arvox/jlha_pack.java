// Packs files with jlha's own library in any method it writes, which its
// command line does not offer: java -cp jlha.jar jlha_pack.java ARCHIVE
// METHOD LEVEL FILE... (jlha stores a file as -lh0- where packing does not pay).
import java.io.FileOutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import jp.gr.java_conf.dangan.util.lha.LhaHeader;
import jp.gr.java_conf.dangan.util.lha.LhaOutputStream;

class JlhaPack {
  public static void main(String[] args) throws Exception {
    try (LhaOutputStream out = new LhaOutputStream(new FileOutputStream(args[0]))) {
      for (int i = 3; i < args.length; ++i) {
        Path file = Paths.get(args[i]);
        LhaHeader header = new LhaHeader(file.getFileName().toString());
        header.setCompressMethod(args[1]);
        header.setHeaderLevel(Integer.parseInt(args[2]));
        out.putNextEntry(header);
        out.write(Files.readAllBytes(file));
        out.closeEntry();
      }
    }
  }
}
